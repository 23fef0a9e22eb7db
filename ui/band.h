// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QWidget>

// One colour band on the resistor: an opaque filled rectangle without border.
// Hiding it uncovers the picture beneath, as on a real resistor without a
// tolerance band.
class Band : public QWidget {
    Q_OBJECT

public:
    // The band is painted once the window applies the reading's first band change.
    explicit Band(QWidget* parent);

    QColor fill() const { return fill_; }
    void setFill(QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};
