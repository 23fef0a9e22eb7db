// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The end of the process on native Wayland. Qt's Wayland plugin can hang for
// good as the application object takes it down (wayland_exit.cpp says how),
// which leaves a program without a window running; there the program ends
// its process once its window is gone, before that teardown. Elsewhere the
// application object ends as usual.
//
// main() calls it after the event loop has returned and the main window has
// been destroyed, while the application object still stands.

namespace wayland_exit {

// On native Wayland ends the process with `status`, its output flushed;
// elsewhere returns.
void endBeforeTeardown(int status);

}  // namespace wayland_exit
