// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLine>
#include <QRect>
#include <cmath>

#include "ui/layout.h"

// All window geometry is designed in twips: 1/1440 inch, so 15 twips make one
// pixel at 96 dpi. Qt's device-independent pixels are 96-dpi pixels, and Qt
// scales them on high-DPI screens by itself, so one factor serves everywhere.
namespace twips {

inline constexpr int kPerPixel = 15;

constexpr int toPixels(int t) { return t / kPerPixel; }  // design values are multiples of 15

constexpr QRect rect(const layout::Rect& r) {
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

constexpr QLine line(const layout::Line& l) {
    return QLine(toPixels(l.x1), toPixels(l.y1), toPixels(l.x2), toPixels(l.y2));
}

}  // namespace twips
