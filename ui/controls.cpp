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

void onWhite(QWidget* widget, QPalette::ColorRole ground, QPalette::ColorRole ink) {
    QPalette p = widget->palette();
    p.setColor(ground, QColor::fromRgb(look::kWhite));
    p.setColor(ink, QColor::fromRgb(look::kBlack));
    widget->setPalette(p);
}

void inkOnWhite(QWidget* widget) {
    setColour(widget, QPalette::WindowText, QColor::fromRgb(look::kBlack));
}

QString styleOnWhite(QRgb ink) {
    return QStringLiteral("background: %1; color: %2;")
        .arg(QColor::fromRgb(look::kWhite).name(), QColor::fromRgb(ink).name());
}

QLabel* label(const layout::Control& row, const QString& text, const QFont& font, QWidget* parent) {
    QLabel* l = unfittedLabel(row, text, font, parent);
    fitToText(*l);
    return l;
}

QLabel* unfittedLabel(const layout::Control& row, const QString& text, const QFont& font,
                      QWidget* parent) {
    auto* l = new QLabel(text, parent);
    place(l, row);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    inkOnWhite(l);
    return l;
}

void fitToText(QLabel& label) { label.resize(label.sizeHint()); }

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
    onWhite(box, QPalette::Base, QPalette::Text);
    setColour(box, QPalette::Text, QColor::fromRgb(ink));
    // The boxes lie in the results frame, under its style sheet, where Qt
    // fills a line edit with the desktop's field colour whatever the box's
    // palette says: a dark field under the navy digits, on a dark desktop.
    box->setStyleSheet(QStringLiteral("ResultBox { %1 }").arg(styleOnWhite(ink)));
    return box;
}

}  // namespace

ResultBox* valueBox(const layout::Control& row, QWidget* parent) {
    return resultBox(row, look::kValueInk, true, parent);
}

ResultBox* toleranceBox(const layout::Control& row, QWidget* parent) {
    return resultBox(row, look::kToleranceInk, false, parent);
}

}  // namespace controls
