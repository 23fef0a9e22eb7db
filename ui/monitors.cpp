// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/monitors.h"

#include <cstdint>
#include <limits>

namespace monitors {

namespace {

bool holds(const Monitor& m, QSize outer) {
    return outer.width() <= m.area.width() && outer.height() <= m.area.height();
}

std::int64_t surface(const QRect& r) { return std::int64_t{r.width()} * r.height(); }

}  // namespace

int toOpenOn(const std::vector<Monitor>& all, const std::vector<QSize>& workingSizes) {
    const auto count = static_cast<int>(all.size());
    const auto size = [&](int i) {
        return i < static_cast<int>(workingSizes.size()) ? workingSizes[static_cast<std::size_t>(i)]
                                                         : QSize();
    };
    for (int i = 0; i < count; ++i) {
        if (all[static_cast<std::size_t>(i)].primary &&
            holds(all[static_cast<std::size_t>(i)], size(i)))
            return i;
    }
    int best = -1;
    bool bestHolds = false;
    for (int i = 0; i < count; ++i) {
        const Monitor& m = all[static_cast<std::size_t>(i)];
        const bool h = holds(m, size(i));
        // One that holds the window before one that does not, then the larger.
        if (best < 0 || (h && !bestHolds) ||
            (h == bestHolds &&
             surface(m.area) > surface(all[static_cast<std::size_t>(best)].area))) {
            best = i;
            bestHolds = h;
        }
    }
    return best;
}

int holding(const std::vector<Monitor>& all, QPoint point) {
    int best = -1;
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QRect& g = all[i].geometry;
        if (g.contains(point)) return static_cast<int>(i);
        // How far the point lies outside the monitor, squared.
        const std::int64_t dx = point.x() < g.left()    ? g.left() - point.x()
                                : point.x() > g.right() ? point.x() - g.right()
                                                        : 0;
        const std::int64_t dy = point.y() < g.top()      ? g.top() - point.y()
                                : point.y() > g.bottom() ? point.y() - g.bottom()
                                                         : 0;
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace monitors
