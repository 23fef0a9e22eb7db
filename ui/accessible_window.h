// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window as a screen reader meets it: named by the words of its title,
// described by its heading.

class QAccessibleInterface;
class QWidget;

// The interface for the main window, for the program's accessibility factory.
QAccessibleInterface* accessibleWindow(QWidget* window);
