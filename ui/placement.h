// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where a top-level window is and what frame the desktop puts around it, and
// a way to ask for another place: what the opening animation (unroll.h) needs
// of a platform, and nothing more. All of it is in the platform's own pixels:
// the X server's on X11 (x11_placement.h), Qt's elsewhere (qt_placement.h).
//
// Whatever a window manager reports is clamped to sane bounds here, before
// anyone does arithmetic with it: a frame is never negative nor wider than a
// tenth of the screen, and the available area always lies on the screen.

#include <QMargins>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/monitors.h"

class QWidget;

class Placement {
public:
    // Null where the window cannot be placed by the program at all (native
    // Wayland): there it opens at its working height and the compositor
    // places it.
    static std::unique_ptr<Placement> of(QWidget* window);
    virtual ~Placement() = default;

    struct Look {
        QRect outer;                    // frame included, as far as it is known
        std::optional<QMargins> frame;  // none while the desktop has not told it
        // Whether the window is on view as the platform has it, which may be
        // later than the toolkit says (a frame mapped after the client).
        bool onView = true;
        // Whether the window manager has answered the ping of catchUp(), or
        // none was sent: until then, what it shows may not be what it will
        // make of the window.
        bool caughtUp = true;
        // Whether the window manager has told what it made of the last
        // request(), as far as the platform can tell: until then it may
        // still carry it out, however long it takes.
        bool requestAnswered = true;
        // Which window manager this is: it changes whenever one goes or a new
        // one comes, and what was known of the frame and of the window
        // manager's ways goes with it.
        int manager = 0;
    };

    // Calls changed whenever what look() reads may have changed, or the
    // window manager has answered: as the news comes in, from the
    // platform's event handling, and never from inside a call of this
    // interface, so changed may look() and request() at once. Nothing else
    // tells.
    virtual void watch(std::function<void()> changed) = 0;

    // Whether the window can unroll here; where it cannot, it opens at its
    // working height, placed as a whole.
    virtual bool unrolls() { return true; }
    // Whether the desktop asks programs for no animation (desktop_motion.h);
    // where it does, the window opens at its working height at once.
    virtual bool desktopAsksForStillness() { return false; }

    // How many of the program's windows were open on this display before
    // this one, as far as the platform can tell; asked once, before the
    // window is first shown.
    virtual int othersOpen() { return 0; }

    // The frame the window will have, as far as it is known before the window
    // is first shown; waits a few milliseconds at most.
    virtual std::optional<QMargins> frameBeforeShow() = 0;
    // The client area's size as the window will be shown.
    virtual QSize clientSize() const = 0;
    // Before the window is first shown: places it by its outer corner.
    virtual void placeBeforeShow(QPoint outerCorner, const QMargins& frame) = 0;

    // The window as the platform has it now; one read, one round trip on X11.
    virtual Look look() = 0;
    // Once the window is on view in its frame: has the window manager apply
    // now whatever it makes of the window's size hints, and asks it to say
    // when it has (Look::caughtUp). False where there is nothing to wait for.
    virtual bool catchUp(const Look& /*now*/) { return false; }
    // Asks for this outer rectangle, the window being as look() found it.
    // The window's size stays fixed but for the one step between the height
    // it has and the one asked for, until the step is answered (no window
    // manager may take it for one to tile); the width stays the one it was
    // first shown with.
    virtual void request(const QRect& outer, const Look& now) = 0;
    // The step asked for last has been answered, as far as the window manager
    // let it go: the size is fixed again at the one the window has.
    virtual void answered(const Look& /*now*/) {}
    // The window has reached its height for good: it stays fixed there.
    virtual void settle(const Look& now) = 0;

    // The monitors, in the same pixels, each with the part of it where a
    // window may lie (less the desktop's panels).
    virtual std::vector<monitors::Monitor> monitors() const = 0;
    // Before the window is first shown: it opens on this one of monitors(),
    // at its scale.
    virtual void useMonitor(int /*index*/) {}
    virtual double twipsPerPixel() const = 0;
    // The window is on a monitor of another scale now: its size is to be
    // made anew there, width and all.
    virtual void rescaled() {}
    // The least client height at or above this one that the window manager
    // is let give the window whatever the toolkit writes into its size
    // hints meanwhile.
    virtual int reachableClientHeight(int height) const { return height; }

protected:
    Placement() = default;
};

namespace placement {

// The largest frame side a desktop may claim on a screen of that size; more
// is taken to be that much.
int largestFrameSide(QSize screen);
QMargins saneFrame(const QMargins& frame, QSize screen);
// The available area as reported, on the screen; where it is empty or off
// the screen, the whole screen.
QRect saneArea(const QRect& area, const QRect& screen);

}  // namespace placement
