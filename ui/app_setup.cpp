// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app_setup.h"

#include <QApplication>

#include "ui/fonts.h"
#include "ui/translation.h"

void setUpApplication() {
    // Qt's own texts in Spanish too, whatever the locale; English if the
    // catalogue is missing.
    installQtTranslation(*qApp);

    QApplication::setApplicationName(QStringLiteral("quembar-tarvolin"));
    QApplication::setApplicationVersion(QStringLiteral(QUEMBAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.ilvaneth.QuembarTarvolin"));
    // No display name is set: Qt would append it to the title bar text.

    // The design's dialog font. Every QLineEdit lays its text out once in the
    // application font before it takes its own, and every popup window uses
    // it; were it Qt's default, that would be one font more to load at start
    // for nothing.
    QApplication::setFont(fonts::dialog());
}
