// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every QLabel as a screen reader meets it, be it a text, a picture or the
// window's heading: the same as Qt's own interface for it, but for its name,
// where it stands, and the heading's role (accessible_label.cpp).

class QAccessibleInterface;
class QWidget;

// The property that makes a label a heading, of the level it holds (1 for
// the topmost). A screen reader is told the role and, from Qt 6.8, the level
// as an object attribute; Qt 6.4 has no way to pass the level on: it gives
// an object no attributes (accessible_label.cpp).
inline constexpr char kHeadingLevelProperty[] = "quembar_heading_level";

// The interface for a QLabel, for the program's accessibility factory.
QAccessibleInterface* accessibleLabel(QWidget* label);
