// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the desktops the program was tried on do to a window as it opens, and
// how long the opening animation (unroll.h) waits for each thing a window
// manager owes it. This is the one place for both: a window manager that does
// something new is a row here, a row in the desktops tests
// (tests/desktops/x11_wms.sh or a fake in tests/desktops/fake_wm.py) and a
// line in the README's desktops table.
//
// Every wait ends as soon as what it waits for is seen; its figure is what a
// window manager that never sends it costs, once.

namespace desktop {

struct Waits {
    // Before the window is first shown, for the answer to
    // _NET_REQUEST_FRAME_EXTENTS. The request goes out as the window is
    // built, so those that answer before mapping (openbox 3.6, mutter 43,
    // xfwm4 4.18, metacity 3.46, marco 1.26) mostly have by the time it is
    // shown; this much more keeps the strip centred for its real frame from
    // its first frame on. Those that answer later are met after mapping.
    int frameBeforeShowMs;
    // From the window's first look on view, for the window manager to tell
    // its frame and put the window in it, and to place the strip on the
    // screen; then the frame is taken to be none and the place to be the
    // window manager's. fluxbox 1.3, fvwm 2.7, awesome 4.3 and mutter 48
    // tell the frame after mapping, within milliseconds.
    int frameAfterMapMs;
    // For the answer to the ping that follows the size hints written anew
    // once the window is on view (x11_window.h). Every window manager here
    // answers within milliseconds (0-150 ms under a load of 60 on 15
    // cores); one that never answers costs this much, once, before the
    // first step.
    int catchUpMs;
    // For a window manager that has answered a request with the height but
    // not the place asked for to move the window all the same: after this it
    // is taken to keep windows where it puts them, and the step as done.
    int patienceMs;
    // For a window manager that has not answered a request at all. One that
    // lets the window grow no further may say nothing; and a compositing one
    // on a busy machine (KWin drawing with llvmpipe under a load of 40 on 15
    // cores) took over half a second to answer a step it granted, mutter 48
    // through XWayland a third of a second to carry out a move with nothing
    // said before: three times that.
    int refusalMs;
    // How often the strip may be centred again for its real outer size
    // before it grows, for a window manager that resizes it as it moves it.
    int mostRecentres;
    // How often the working size is asked again where a window manager's
    // answer to it is another size: openbox 3.6 replacing another, under
    // load, took the window on at the size it had and lost the request
    // made as it came (1 run of 5).
    int mostRefits;
    // workaround: wm-box-never-mapped (docs/workarounds.md)
    // For the farewell box to come on view: after a hundred thousand picks
    // openbox 3.6 was seen to make the box's window and never map it, and
    // the program waited for an answer nobody could give. A compositing
    // window manager on a busy machine maps a window within a second.
    int farewellOnViewMs;
    // Two closes this close are one (a double click on the close button);
    // a later one while the farewell box is up ends the program.
    int closesApartMs;
};

inline constexpr Waits kWaits{
    .frameBeforeShowMs = 5,
    .frameAfterMapMs = 500,
    .catchUpMs = 500,
    .patienceMs = 100,
    .refusalMs = 1500,
    .mostRecentres = 3,
    .mostRefits = 2,
    .farewellOnViewMs = 5000,
    .closesApartMs = 700,
};

// What X11 window managers do to a window as it opens, with the versions it
// was seen on, and which part of the opening meets it (the states are
// unroll.h's, the calls placement.h's and x11_window.h's):
//
// - openbox 3.6, mutter 43, xfwm4 4.18, metacity 3.46, marco 1.26:
//   does: answer _NET_REQUEST_FRAME_EXTENTS before mapping.
//   met by: the strip centred for its frame before it shows (frameBeforeShowMs).
// - fluxbox 1.3:
//   does: lists that request but answers only after mapping, with an estimate (4 px below where it
//   draws 1).
//   met by: AwaitingFrame; a manager that lists the request is not asked again after mapping.
// - KWin 5.27:
//   does: neither lists nor answers it; sets _NET_FRAME_EXTENTS after mapping.
//   met by: AwaitingFrame.
// - fvwm 2.7, awesome 4.3, mutter 48:
//   does: set _NET_FRAME_EXTENTS only after mapping (mutter 48 first answers the request with a
//   frame of none).
//   met by: AwaitingFrame; the strip is centred again once the real frame is told (Centring).
// - twm:
//   does: sets no EWMH property at all.
//   met by: its frame is the reparenting ancestor's geometry (X11Placement::look()).
// - i3 4.22:
//   does: sets the extents without listing them, and answers the frame request it does not list by
//   setting them; sends no synthetic ConfigureNotify for a request it does not act on.
//   met by: the ancestor's geometry where the extents are not set; the ping goes with a frame
//   request (X11Window::pingManager()).
// - KWin 5.27 and 6.3, on X11 and on Wayland:
//   does: resize their frame window to its least height a moment before the client in it (under
//   KWin 6.3 on Wayland, 34 px of bottom border that is not there).
//   met by: where the extents are listed they are waited for; the ancestor only tells whether the
//   frame holds the window.
// - KWin 6.7 on Wayland (Debian testing), through its XWayland:
//   does: reparents no X11 window; lists _NET_FRAME_EXTENTS and sets them after mapping
//   (36 px above), drawing the title bar outside the X server's view; gives the client a least
//   height of 36 px as it maps it.
//   met by: AwaitingFrame waits for the extents of a manager that lists them, reparenting or
//   not, and the strip is centred for the size it has then.
// - KWin 5.27:
//   does: sets the extents and maps its frame, 1x1, before it places the frame.
//   met by: AwaitingFrame ends only once the frame holds the window and the strip lies on the
//   screen.
// - KWin 5.27 and 6.3:
//   does: give the client a least height of their own (41 px with Breeze), applied only at the next
//   change of the size hints; KWin 6.3 acts on that change a millisecond or more after it.
//   met by: the hints written anew as the window comes on view, then a ping (CatchingUp,
//   catchUpMs).
// - awesome 4.3:
//   does: adds its title bar a moment after it reparents.
//   met by: a frame or size the manager changes by itself drops the request under way, and the
//   strip is centred again.
// - openbox 3.6:
//   does: applies size hints as it reads each change of them, keeping the top edge.
//   met by: each step opens the hints in the same write as its request, and they are fixed again as
//   soon as its answer is seen (X11Window::configure()).
// - openbox 3.6:
//   does: answers the frame request by managing the window for a moment, leaving WM_STATE on it.
//   met by: those changes are kept from Qt until the window is taken on for real (x11_window.cpp).
// - marco 1.26:
//   does: puts invisible borders of 10 px above and below a window whose height may change.
//   met by: nothing: the frame it tells stays right.
// - i3 4.22:
//   does: floats a window whose minimum and maximum sizes are equal as it maps it, and tiles any
//   other.
//   met by: the hints fixed at the strip's size as the window is mapped, open only for a step under
//   way.
// - i3 4.22, on several monitors:
//   does: puts a new window on the monitor with the pointer, wherever the window asked to be.
//   met by: the window opens on the primary monitor (monitors.h); the unroll goes on centred on
//   the monitor that holds the window's centre, which it follows before each step.
// - openbox 3.6, KWin 5.27, xfwm4 4.18, mutter 43, on several monitors:
//   does: put a new window where it asks to be, on the monitor that holds it.
//   met by: the window asks to be on the primary monitor, where it fits.
// - every window manager here, on monitors of different scales (QT_SCREEN_SCALE_FACTORS):
//   does: keeps the size a moved window has in device pixels.
//   met by: Rescaling: the window is given its working size at the new scale.
// - mutter 43:
//   does: caps a window at its work area.
//   met by: Stepping: a refused step ends the unroll, centred.
// - mutter 48 through XWayland, on a busy machine:
//   does: carries out the centring move a third of a second late, with nothing said before.
//   met by: a step that has its height but not its place waits for an answer (refusalMs), and only
//   then patienceMs.
// - xfwm4 4.18, on a busy machine:
//   does: resizes the window to what the hints allow as it reads each change of them.
//   met by: Settled: Qt's highest height is opened first, then the exact hints are written
//   (X11Placement::settle()).
// - weston 10, sway 1.7 (their X11 window managers):
//   does: tell no frame at all, place the window themselves and draw its title bar outside the X
//   server's view.
//   met by: no unroll: the window opens at its working height, placed whole
//   (X11Placement::unrolls()).
// - GNOME's and Xfce's settings daemons (XSETTINGS), GTK's settings.ini, KDE's kdeglobals:
//   does: ask programs for no animation (Gtk/EnableAnimations 0, AnimationDurationFactor=0).
//   met by: no unroll: the window opens at its working height, centred for the frame known before
//   it shows (Placement::desktopAsksForStillness(), desktop_motion.h).
// - any, with Qt 6 at a fractional scale:
//   does: Qt asks for size increments of two device pixels from a base of nought, which openbox
//   honours by rounding the strip as it maps it.
//   met by: the window's base size is its own size, and each step's hints carry no increments.

}  // namespace desktop
