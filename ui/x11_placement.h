// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window placed on X11, in the X server's own pixels, through requests of
// its own (x11_window.h): one request a step, so that the unroll is the same
// at every scale.
//
// What X11 window managers do to a window, each met here once:
//
// - openbox 3.6, mutter 43, xfwm4 4.18, metacity 3.46, marco 1.26 answer
//   _NET_REQUEST_FRAME_EXTENTS before the window is mapped: the strip is
//   centred for its real frame from its first frame on. The request goes out
//   as the window is built, so the answer is mostly in by the time it is
//   shown; at most kFrameAnswerMs more are given to it.
// - fluxbox 1.3 lists the request but answers only after mapping, and KWin
//   5.27 neither lists nor answers it; fvwm 2.7 and awesome 4.3 set
//   _NET_FRAME_EXTENTS only after mapping; twm sets no EWMH property at all,
//   and i3 4.22 sets the extents without listing them. All of them reparent
//   the window into a frame of their own, so once the window is on view its
//   frame is known from the extents, or, where the window manager does not
//   list them, from the reparenting ancestor's geometry (look()). The strip
//   is then centred for it before it grows.
// - KWin 5.27 and 6.3 (on X11 and on Wayland) resize their frame window to
//   their least height a moment before the client in it: the ancestor's
//   geometry read in between is a frame with a bottom border that is not
//   there (34 px under KWin 6.3 on Wayland, whose frame window is no larger
//   than the client). A strip centred for it ended 18 px too high; so where
//   the extents are listed, they are waited for, and the ancestor only
//   tells whether the frame holds the window yet.
// - KWin 5.27 sets the extents and maps its frame, 1x1, before it places the
//   frame, and gives the client area a least height of its own (41 px with
//   Breeze); awesome 4.3 adds its title bar a moment after it reparents. A
//   look counts only once the frame holds the window (look()) and the strip
//   lies on the screen; a frame or size the window manager changes by itself
//   cancels the request under way, and the strip is centred again (unroll.h).
//   KWin applies its least height (41 px at a scale of 2) only when the size
//   hints next change, so they are written once more as soon as the window
//   is on view: the strip takes that height before it grows, not within its
//   first step. KWin 6.3 acts on the change a millisecond or more later,
//   after a step asked for at once (73, 74, then 100 px at a scale of 2),
//   so the window manager is pinged after it (x11_window.h) and the first
//   step waits for the answer, kPingAnswerMs at most. Every window manager
//   here answers the ping within milliseconds; i3 4.22, which sends no
//   synthetic ConfigureNotify for a request it does not act on, answers it
//   by setting the extents anew, as it answers the frame request it does
//   not list.
// - openbox 3.6 reads the size hints as it handles each change of them, and
//   applies them at once, keeping the top edge: hints fixed at the new
//   height before a step would have it grow the window downwards and only
//   then move it, two frames a step, and hints fixed only after the request
//   would have it refuse it. So a step opens the hints to the height the
//   window has and the one asked for, in the same write as its request, and
//   they are fixed again at the height granted as soon as the answer is
//   seen (request(), answered()): between steps the size is fixed. It
//   answers the frame request by managing the window for a moment, which
//   the watch in x11_window.cpp keeps from Qt.
// - marco 1.26 puts invisible borders of 10 px above and below a window
//   whose height may change, into its frame window: the frame window grows
//   by 20 px while a step is under way, and nothing of it shows (the frame
//   it tells stays right).
// - i3 4.22 floats a window whose minimum and maximum sizes are equal as it
//   maps it, and tiles any other: the hints are fixed at the strip's size as
//   the window is mapped, and open for a step under way alone.
// - mutter 43 caps a window at its work area: the unroll ends where the
//   window manager stops it (unroll.h).
// - Qt 6 asks for size increments of two device pixels at fractional scales
//   (1 logical pixel rounded), from a base size of nought where none is
//   given, which openbox honours by rounding the strip to an even size as it
//   maps it; the window's base size is its own size, so the increments fall
//   on it, and each step's hints carry none.
// - A window manager that places a window where it likes keeps it there:
//   after kPatienceMs a step is taken as done as far as it went (unroll.h).
//   That holds only once it has answered the request (x11_window.h):
//   mutter 48 through XWayland, on a busy machine, was seen to carry out
//   the move that centres the strip a third of a second after it was asked
//   for, with nothing said before. Taken as kept where it was, the strip
//   grew from there, and ended 36 px above the centre.
// - The X11 window managers of Wayland compositors that tell no frame at all
//   (weston 10, sway 1.7: neither the request nor _NET_FRAME_EXTENTS in
//   _NET_SUPPORTED) place the window themselves and draw its title bar
//   outside the X server's view: a strip could not unroll about the centre
//   there, and the window opens at its working height, centred. KWin 5.27
//   on Wayland lists the extents and sets them after mapping, as on X11,
//   and places the window where asked: there the strip unrolls.

#include <QElapsedTimer>
#include <memory>

#include "ui/placement.h"

class X11Window;

class X11Placement : public Placement {
public:
    // Null unless the window can be reached on X11. Makes the native window
    // and asks the window manager for its frame at once.
    static std::unique_ptr<X11Placement> of(QWidget* window);
    ~X11Placement() override;

    bool unrolls() override;
    std::optional<QMargins> frameBeforeShow() override;
    QSize clientSize() const override;
    void placeBeforeShow(QPoint outerCorner, const QMargins& frame) override;
    Look look() override;
    void request(const QRect& outer, const Look& now) override;
    void answered(const Look& now) override;
    void settle(const Look& now) override;
    QRect availableArea() const override;
    double twipsPerPixel() const override;

private:
    X11Placement(QWidget* window, std::unique_ptr<X11Window> x11);
    QMargins sane(const QMargins& frame) const;

    QWidget* window_;
    std::unique_ptr<X11Window> x11_;
    int width_ = 0;              // the client's, from the first request on
    bool open_ = false;          // the hints allow two heights until a step is answered
    bool hintsRenewed_ = false;  // once the window is on view, for its manager's least height
    bool framed_ = false;        // the window manager's frame has held the window
    QElapsedTimer sincePing_;    // while the window manager has yet to answer
};
