// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLine>
#include <QWidget>

// A straight line, as wide as the design has it (look.h), in the window-text colour, drawn between
// two points of its parent. The widget covers just the line and is transparent elsewhere, so it can
// lie over the resistor picture.
class LeaderLine : public QWidget {
    Q_OBJECT

public:
    LeaderLine(const QString& name, QLine line, QWidget* parent);

    // End points in the parent's coordinates.
    QLine line() const { return line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
};
