// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A pick list as a screen reader meets it: Qt's own interface for a combo
// box, but for the key that opens it, Alt+Down where Qt names Down, and from
// Qt 6.8 the text said once where Orca 48 would say it twice
// (accessible_pick_list.cpp).

class QAccessibleInterface;
class QWidget;

// The interface for a PickList, for the program's accessibility factory.
QAccessibleInterface* accessiblePickList(QWidget* list);
