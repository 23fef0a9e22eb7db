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

// The inks of the results: navy for the values, a dark red for the tolerance.
inline constexpr QRgb kValueInk = 0x000080;
inline constexpr QRgb kToleranceInk = 0xC00000;

// Gives the widget the row's objectName and rectangle.
void place(QWidget* widget, const layout::Control& row);

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A label on a transparent ground in the given font, as wide and tall as its
// text in whatever family that ends up with: the designed size only says
// where it was meant to end.
QLabel* label(const layout::Control& row, const QString& text, const QFont& font, QWidget* parent);

// A picture from the resources, shown unscaled from the row's corner.
QLabel* picture(const layout::Control& row, const QString& resource, QWidget* parent);

// A result box on white, in the results font and the given text colour.
ResultBox* resultBox(const layout::Control& row, const QColor& text, bool readOnly,
                     QWidget* parent);

}  // namespace controls
