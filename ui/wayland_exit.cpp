// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/wayland_exit.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Qt's Wayland plugin reads the compositor's connection in a thread of its
// own: the main thread prepares each read (wl_display_prepare_read) and
// hands it over, and that thread polls and reads. When the application
// object goes, QWaylandDisplay's destructor tells that thread to stop. A read
// handed over that the thread has not yet taken up when the stop comes (the
// thread not run in between, as happens with every core busy) is then never
// read nor cancelled. The second thread, which reads the frame callbacks'
// queue, next finds the connection readable and waits in
// wl_display_read_events for that lost reader, for ever; the destructor waits
// for that thread, and the process stays with no window left. Seen on sway
// with every core busy in 3 exits of 400, each time with that stack.
// The code is the same in Qt 6.4.2 and 6.8.2 (EventThread in
// qwaylanddisplay.cpp); no Qt bug number is known for it.
//
// Nothing is left to do once the window is gone (the program keeps no files
// and no settings), and the compositor frees all that the connection held
// when it closes, so the process ends there. On X11 the teardown is kept: it
// is sound there, and it is where the sanitizer build looks for leaks.
// workaround: qt-wayland-teardown (docs/workarounds.md)
void wayland_exit::endBeforeTeardown(int status) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    std::fflush(nullptr);
    std::_Exit(status);
}
