// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_decoration.h"

#include <QAccessibleWidget>

namespace {

class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

}  // namespace

QAccessibleInterface* accessibleBand(QWidget* band) {
    return new QAccessibleWidget(band, QAccessible::Graphic);
}

QAccessibleInterface* accessibleDecoration(QWidget* line) { return new DecorationAccessible(line); }
