// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window placed through Qt alone, in Qt's own pixels: for the platforms
// that draw no frame of a window manager's (offscreen, and any other than X11
// and Wayland), where Qt knows the frame from the start and no window manager
// can tile the window, so its height is free while it unrolls.

#include <QObject>

#include "ui/placement.h"

class QtPlacement : public Placement {
public:
    explicit QtPlacement(QWidget* window) : window_(window) {}
    ~QtPlacement() override;

    void watch(std::function<void()> changed) override;
    std::optional<QMargins> frameBeforeShow() override;
    QSize clientSize() const override;
    void placeBeforeShow(QPoint outerCorner, const QMargins& frame) override;
    Look look() override;
    void request(const QRect& outer, const Look& now) override;
    void settle(const Look& now) override;
    std::vector<monitors::Monitor> monitors() const override;
    void useMonitor(int index) override;
    double twipsPerPixel() const override;

private:
    QMargins frame() const;
    QWidget* window_;
    std::unique_ptr<QObject> watch_;  // the window's moves and resizes
    bool opened_ = false;
};
