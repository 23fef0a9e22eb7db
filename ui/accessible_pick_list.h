// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A pick list as a screen reader meets it on Qt 6.8 and later: Qt's own
// interface for a combo box, but for the text said once where Orca 48 would
// say it twice (accessible_pick_list.cpp). On Qt 6.4 the list keeps Qt's
// interface.

class QAccessibleInterface;
class QWidget;

// The interface for a PickList, for the program's accessibility factory;
// before Qt 6.8 none, and the list keeps Qt's own.
QAccessibleInterface* accessiblePickList(QWidget* list);
