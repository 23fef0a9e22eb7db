// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/button.h"

#include <QKeyEvent>

#include "ui/focus_ring.h"

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
}

void Button::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    focus_ring::paint(this);
}

void Button::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
