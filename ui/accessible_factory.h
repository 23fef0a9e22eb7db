// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which interface a screen reader is given for which widget of the program:
// Qt's accessibility factory of the program, installed by
// installAccessibleRoles (accessibility.h).

class QAccessibleInterface;
class QObject;
class QString;

// Qt asks once for each class of the object, from its own up to QObject,
// with that class's name as `key`, until some factory answers; for each
// class it asks this factory before its own factory for its widgets. So an
// interface here is given for a class at that class's own step, no earlier:
// a subclass Qt's factory knows by its own name (a tool tip's label is a
// QLabel) keeps Qt's interface.
QAccessibleInterface* accessibleInterfaceFor(const QString& key, QObject* object);
