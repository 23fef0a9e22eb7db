// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <cstdlib>

#include "ui/app_setup.h"
#include "ui/character_type.h"
#include "ui/main_window.h"
#include "ui/startup_guard.h"

int main(int argc, char* argv[]) {
    startup::chooseUtf8CharacterType();
    if (!startup::prepareDisplay(argc, argv)) return EXIT_FAILURE;
    startup::holdMessages();
    QApplication app(argc, argv);
    startup::releaseMessages();
    setUpApplication();

    MainWindow window;
    window.show();
    return QApplication::exec();
}
