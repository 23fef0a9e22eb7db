// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The plain controls the window is made of, each named and placed by its row
// of the layout table.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "ui/layout.h"

class QLabel;
class QWidget;
class ResultBox;

namespace controls {

// Gives the widget the row's objectName and rectangle.
void place(QWidget* widget, const layout::Control& row);

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// The design fixes a white ground for the window, the results frame, the
// fields of the first and last list and the button face, and draws what
// stands on it in black, its window-text colour. That is the system's only on
// a light desktop: a dark or inverse theme has a light one of its own, which
// would vanish on the fixed white, so the black is fixed with the white.
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kBlack = 0x000000;

void onWhite(QWidget* widget, QPalette::ColorRole ground, QPalette::ColorRole ink);
// For what is drawn straight on a white ground, in the window-text colour.
// Only those widgets take it: one that follows the desktop (the middle two
// lists) must keep the desktop's, which some styles draw its arrow in.
void inkOnWhite(QWidget* widget);

// The same for what lies under a style sheet, which a palette does not reach
// (Qt draws such a widget from the desktop's palette): the declarations for
// a white ground and the ink.
QString styleOnWhite(QRgb ink = kBlack);

// A label on a transparent ground in the given font, as wide and tall as its
// text in whatever family that ends up with: the designed size only says
// where it was meant to end.
QLabel* label(const layout::Control& row, const QString& text, const QFont& font, QWidget* parent);

// A picture from the resources, shown unscaled from the row's corner.
QLabel* picture(const layout::Control& row, const QString& resource, QWidget* parent);

// The results frame's boxes, on white in the results font: a value, read-only
// in navy, and the tolerance, in a dark red, which can be typed in.
ResultBox* valueBox(const layout::Control& row, QWidget* parent);
ResultBox* toleranceBox(const layout::Control& row, QWidget* parent);

}  // namespace controls
