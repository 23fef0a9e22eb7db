// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/controls.h"

#include <QLabel>

#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/result_box.h"
#include "ui/to_qt.h"
#include "ui/twips.h"

namespace controls {

void place(QWidget* widget, const layout::Control& row) {
    widget->setObjectName(toQString(row.name));
    widget->setGeometry(twips::rect(row.twips));
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

QLabel* label(const layout::Control& row, const QString& text, const QFont& font, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    place(l, row);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->resize(l->sizeHint());
    return l;
}

QLabel* picture(const layout::Control& row, const QString& resource, QWidget* parent) {
    auto* p = new QLabel(parent);
    place(p, row);
    p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p->setPixmap(loadArtwork(resource));
    p->setScaledContents(false);
    return p;
}

namespace {

ResultBox* resultBox(const layout::Control& row, QRgb ink, bool readOnly, QWidget* parent) {
    auto* box = new ResultBox(fonts::results(), parent);
    place(box, row);
    box->setReadOnly(readOnly);
    setColour(box, QPalette::Text, QColor::fromRgb(ink));
    setColour(box, QPalette::Base, Qt::white);
    return box;
}

}  // namespace

ResultBox* valueBox(const layout::Control& row, QWidget* parent) {
    return resultBox(row, 0x000080, true, parent);
}

ResultBox* toleranceBox(const layout::Control& row, QWidget* parent) {
    return resultBox(row, 0xC00000, false, parent);
}

}  // namespace controls
