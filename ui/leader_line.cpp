// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/leader_line.h"

#include <QPainter>

#include "ui/look.h"

LeaderLine::LeaderLine(const QString& name, QLine line, QWidget* parent)
    : QWidget(parent), line_(line) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A square cap reaches 1.5 pixels past each end, so two lines that meet at
    // a corner join without a notch.
    const QRect bounds = QRect(line.p1(), line.p2()).normalized();
    setGeometry(
        bounds.adjusted(-look::kLineWidth, -look::kLineWidth, look::kLineWidth, look::kLineWidth));
}

void LeaderLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    // The pixel centres lie half a pixel in: a 3-pixel pen on x + 0.5 covers
    // the columns x - 1, x and x + 1 exactly, without antialiased fringes.
    const QPointF offset = QPointF(0.5, 0.5) - QPointF(pos());
    p.setPen(QPen(palette().color(QPalette::WindowText), look::kLineWidth, Qt::SolidLine,
                  Qt::SquareCap));
    p.drawLine(QLineF(line_).translated(offset));
}
