// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window placed on X11, in the X server's own pixels, through requests of
// its own (x11_window.h): one request a step, so that the unroll is the same
// at every scale.
//
// What each X11 window manager does to a window as it opens, and which part
// of the opening meets it, is desktop_facts.h's table.

#include <memory>

#include "ui/placement.h"

class X11Window;

class X11Placement : public Placement {
public:
    // Null unless the window can be reached on X11. Makes the native window
    // and asks the window manager for its frame at once.
    static std::unique_ptr<X11Placement> of(QWidget* window);
    ~X11Placement() override;

    void watch(std::function<void()> changed) override;
    bool unrolls() override;
    int othersOpen() override;
    bool desktopAsksForStillness() override;
    std::optional<QMargins> frameBeforeShow() override;
    QSize clientSize() const override;
    void placeBeforeShow(QPoint outerCorner, const QMargins& frame) override;
    Look look() override;
    bool catchUp(const Look& now) override;
    void request(const QRect& outer, const Look& now) override;
    void answered(const Look& now) override;
    void settle(const Look& now) override;
    std::vector<monitors::Monitor> monitors() const override;
    void useMonitor(int index) override;
    double twipsPerPixel() const override;
    void rescaled() override { width_ = 0; }
    int reachableClientHeight(int height) const override;

private:
    X11Placement(QWidget* window, std::unique_ptr<X11Window> x11);
    QMargins sane(const QMargins& frame) const;

    QWidget* window_;
    std::unique_ptr<X11Window> x11_;
    int width_ = 0;        // the client's, from the first request on
    bool open_ = false;    // the hints allow two heights until a step is answered
    bool framed_ = false;  // the window manager's frame has held the window
    int manager_ = 0;      // the window manager it has, by generation
};
