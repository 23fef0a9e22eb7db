// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the program reaches a display, from what the environment offers.
enum class DisplayChoice {
    AsQtChooses,  // the user chose a platform, or only one is there
    UseXWayland,  // a Wayland desktop with XWayland: go through X11
    None,         // nothing to show a window on
};

// A Wayland client cannot place its own window, so the centred strip could not
// unroll about its centre there; where XWayland runs beside the compositor,
// the program goes through it, unless the user has chosen a platform.
constexpr DisplayChoice chooseDisplay(bool platformChosen, bool x11Display, bool waylandDisplay) {
    if (platformChosen) return DisplayChoice::AsQtChooses;
    if (!x11Display && !waylandDisplay) return DisplayChoice::None;
    if (x11Display && waylandDisplay) return DisplayChoice::UseXWayland;
    return DisplayChoice::AsQtChooses;
}
