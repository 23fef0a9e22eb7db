// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/focus_ring.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "ui/look.h"

namespace focus_ring {

namespace {

// WCAG's relative luminance.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

void paint(QWidget* control) {
    if (!control->hasFocus()) return;
    const double ground = luminance(control->palette().color(control->backgroundRole()));
    // Against black (ground + 0.05) / 0.05, against white 1.05 / (ground + 0.05).
    const bool dark = (ground + 0.05) * (ground + 0.05) >= 0.05 * 1.05;
    const QColor ink = QColor::fromRgb(dark ? look::kBlack : look::kWhite);
    QPainter p(control);
    const QRect r = control->rect();
    const int w = look::kFocusRingWidth;
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), ink);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), ink);
    p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), ink);
    p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), ink);
}

}  // namespace focus_ring
