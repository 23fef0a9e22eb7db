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
#include "ui/look.h"

class QLabel;
class QWidget;
class ResultBox;

namespace controls {

// Gives the widget the row's objectName and rectangle.
void place(QWidget* widget, const layout::Control& row);

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// The design's white ground with its black ink (look.h) in the two roles.
void onWhite(QWidget* widget, QPalette::ColorRole ground, QPalette::ColorRole ink);
// For what is drawn straight on a white ground, in the window-text colour.
// Only those widgets take it: one that follows the desktop (the middle two
// lists) must keep the desktop's, which some styles draw its arrow in.
void inkOnWhite(QWidget* widget);

// The same for what lies under a style sheet, which a palette does not reach
// (Qt draws such a widget from the desktop's palette): the declarations for
// a white ground and the ink.
QString styleOnWhite(QRgb ink = look::kBlack);

// A label on a transparent ground in the given font, as wide and tall as its
// text in whatever family that ends up with: the designed size only says
// where it was meant to end.
QLabel* label(const layout::Control& row, const QString& text, const QFont& font, QWidget* parent);

// The same label in the row's own box until fitToText(): the fit lays the
// text out, which loads its font.
QLabel* unfittedLabel(const layout::Control& row, const QString& text, const QFont& font,
                      QWidget* parent);
void fitToText(QLabel& label);

// A picture from the resources, shown unscaled from the row's corner.
QLabel* picture(const layout::Control& row, const QString& resource, QWidget* parent);

// The results frame's boxes, on white in the results font, each in its ink
// (look.h): a value, read-only, and the tolerance, which can be typed in.
ResultBox* valueBox(const layout::Control& row, QWidget* parent);
ResultBox* toleranceBox(const layout::Control& row, QWidget* parent);

}  // namespace controls
