// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's start, up to the moment its application object stands: which
// display it goes to, and what the user is told when there is none it can
// open. Qt ends the process with abort() when it cannot open its platform,
// which leaves a core dump behind and a page of English advice; instead the
// user gets one plain Spanish sentence that names the cause, and the exit
// status 1. The same holds for a display lost while the program runs.
//
// main() calls, in this order: prepareDisplay(), holdMessages(), builds the
// application, releaseMessages().

#include <QList>
#include <QString>

// How the program reaches a display, from what the environment offers.
enum class DisplayChoice {
    AsQtChooses,  // the user chose a platform, or only one is there
    UseXWayland,  // a Wayland desktop with XWayland: X11 first, Wayland if X fails
    None,         // nothing to show a window on
};

// A Wayland client cannot place its own window, so the centred strip could not
// unroll about its centre there; where XWayland runs beside the compositor,
// the program goes through it, unless the user has chosen a platform. A stale
// DISPLAY must not keep it from a Wayland that works, so Wayland comes second.
constexpr DisplayChoice chooseDisplay(bool platformChosen, bool x11Display, bool waylandDisplay) {
    if (platformChosen) return DisplayChoice::AsQtChooses;
    if (!x11Display && !waylandDisplay) return DisplayChoice::None;
    if (x11Display && waylandDisplay) return DisplayChoice::UseXWayland;
    return DisplayChoice::AsQtChooses;
}

// One platform Qt tried and could not open: its plugin's name, whether the
// plugin is installed, and the display it was to open.
struct FailedPlatform {
    QString plugin;
    bool installed = false;
    QString display;
};

// The sentence for a start on none of the platforms tried: a missing plugin
// is named with the Debian package that brings it, as that is what to do
// about it; otherwise every display that could not be opened is named.
QString startFailure(const QList<FailedPlatform>& tried);

namespace startup {

// Chooses the platform from the environment and the command line (Qt's own
// -platform and -display). Where there is no display at all, says so on
// standard error and returns false.
bool prepareDisplay(int argc, char** argv);

// From here on Qt's messages are held back, and a fatal one ends the program
// with the Spanish sentence and exit status 1.
void holdMessages();

// The application stands: the messages held back are passed on as Qt would
// have printed them, and every later one goes straight through.
void releaseMessages();

}  // namespace startup
