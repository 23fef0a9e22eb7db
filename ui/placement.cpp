// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/placement.h"

#include <QGuiApplication>
#include <algorithm>

#include "ui/qt_placement.h"
#include "ui/x11_placement.h"

std::unique_ptr<Placement> Placement::of(QWidget* window) {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return nullptr;
    if (platform == QLatin1String("xcb")) {
        if (auto x11 = X11Placement::of(window)) return x11;
    }
    return std::make_unique<QtPlacement>(window);
}

namespace placement {

int largestFrameSide(QSize screen) {
    // Title bars and borders are tens of pixels at any scale; a tenth of the
    // screen leaves room for the largest of them.
    return std::max(0, std::min(screen.width(), screen.height()) / 10);
}

// workaround: wm-sane-reports (docs/workarounds.md)
QMargins saneFrame(const QMargins& frame, QSize screen) {
    const int most = largestFrameSide(screen);
    const auto side = [most](int v) { return std::clamp(v, 0, most); };
    return {side(frame.left()), side(frame.top()), side(frame.right()), side(frame.bottom())};
}

QRect saneArea(const QRect& area, const QRect& screen) {
    const QRect on = area & screen;
    return on.isEmpty() ? screen : on;
}

}  // namespace placement
