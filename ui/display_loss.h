// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The display lost while the program runs. Once the X server or the Wayland
// compositor has gone, Qt warns and then ends the process, and Xlib adds a
// line of its own; instead the user gets one plain Spanish sentence that
// names the display, and the exit status 1. A fatal message of Qt's ends the
// program with its text on one line.

namespace startup {
class DisplayRequest;
}

namespace display_loss {

// From now on, for the rest of the process: called once the application
// stands, with the display it was started on.
void watch(const startup::DisplayRequest& display);

}  // namespace display_loss
