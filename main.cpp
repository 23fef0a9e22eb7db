// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <cstdlib>

#include "ui/app_setup.h"
#include "ui/bus_probe.h"
#include "ui/character_type.h"
#include "ui/display_loss.h"
#include "ui/limits.h"
#include "ui/main_window.h"
#include "ui/session.h"
#include "ui/startup_guard.h"
#include "ui/wayland_exit.h"
#include "ui/x11_window.h"

int main(int argc, char* argv[]) {
    if (!startup::fitLimits()) return EXIT_FAILURE;
    startup::BusProbe buses;
    startup::chooseUtf8CharacterType();
    startup::stayOutOfTheSession();
    startup::DisplayRequest display(argc, argv);
    if (!display.prepare()) return EXIT_FAILURE;
    startup::MessageHold hold(display);
    buses.settleBeforeApplication();
    QApplication app(argc, argv);
    hold.release();
    display_loss::watch(display);
    setUpApplication();
    buses.settleBeforeWindow(&X11Window::accessibilityBusOnRoot);

    int status = 0;
    {
        MainWindow window(MainWindow::Build::FirstFrameFirst);
        window.show();
        status = QApplication::exec();
    }
    wayland_exit::endBeforeTeardown(status);
    return status;
}
