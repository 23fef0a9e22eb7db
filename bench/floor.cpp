// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the start-up and memory figures: the least a Qt Widgets
// program with the same kinds of controls costs on this machine. A bare
// window with one label, one editable drop-down list and one button, in Qt's
// default font and style, with no pictures, no resources and no timers. It
// quits after its first painted frame, exactly as the measured build of the
// real program does (first_frame.cpp, linked into both).

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui/texts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(320, 120);

    auto* label = new QLabel(texts::kFirstLabel, &window);
    label->setGeometry(16, 16, 96, 24);
    auto* list = new QComboBox(&window);
    list->setEditable(true);
    list->setGeometry(120, 16, 120, 24);
    auto* button = new QPushButton(texts::kCalculate, &window);
    button->setGeometry(120, 64, 120, 32);

    window.show();
    return QApplication::exec();
}
