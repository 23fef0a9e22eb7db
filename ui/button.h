// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

// A push button that the keyboard presses while it has the focus with Space,
// as any QPushButton, and with Return and Enter too, as GTK's buttons and
// the desktops' own do. QPushButton takes Return only as a dialog's default
// button; making it one (autoDefault) would change how the style draws it.
class Button : public QPushButton {
    Q_OBJECT

public:
    Button(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
