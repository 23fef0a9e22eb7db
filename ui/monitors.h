// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which monitor the window opens on, and which one it is on: plain
// arithmetic on the monitors a platform reports (placement.h), in its pixels.
//
// The window opens on the primary monitor, where the window managers people
// use put a new window (openbox, xfwm4, KWin, mutter), when its working size
// fits there; else on the largest monitor it fits on; else on the largest of
// all, where the unroll keeps its title bar and close button on the screen.
// A window manager that puts a new window elsewhere (i3: on the monitor with
// the pointer) moves it, and the unroll goes on centred on the monitor it
// was moved to: which one that is, is the one that holds its centre.

#include <QRect>
#include <vector>

namespace monitors {

struct Monitor {
    QRect geometry;  // the whole monitor
    QRect area;      // less the desktop's panels
    double scale = 1.0;
    bool primary = false;
};

// The monitor a window opens on, given the outer size its working height
// has on each monitor (at that monitor's scale). -1 only where there is no
// monitor at all.
int toOpenOn(const std::vector<Monitor>& all, const std::vector<QSize>& workingSizes);

// The monitor that holds a point, or the one nearest to it; -1 only where
// there is no monitor at all.
int holding(const std::vector<Monitor>& all, QPoint point);

}  // namespace monitors
