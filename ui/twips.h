// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <cmath>

// All window geometry is designed in twips: 1/1440 inch, so 15 twips make one
// pixel at 96 dpi. Qt's device-independent pixels are 96-dpi pixels, and Qt
// scales them on high-DPI screens by itself, so one factor serves everywhere.
namespace twips {

inline constexpr int kPerPixel = 15;

constexpr int toPixels(int t) { return t / kPerPixel; }  // design values are multiples of 15

constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

constexpr double fromPixels(int px) { return static_cast<double>(px) * kPerPixel; }

// Window sizes and positions are whole pixels; the nearest one is taken.
inline int roundToPixels(double t) { return static_cast<int>(std::lround(t / kPerPixel)); }

}  // namespace twips
