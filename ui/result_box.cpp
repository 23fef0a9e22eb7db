// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_box.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "ui/focus_ring.h"

namespace {

// Sizes are tried in quarter points: fine enough that a fitted text fills its
// box, coarse enough that few font sizes are ever loaded.
constexpr qreal kPointStep = 0.25;
constexpr qreal kSmallestShare = 0.5;  // of the design size

}  // namespace

ResultBox::ResultBox(const QFont& designFont, QWidget* parent)
    : QLineEdit(parent), designFont_(designFont) {
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setFont(designFont_);
    connect(this, &QLineEdit::textChanged, this, &ResultBox::fitText);
}

void ResultBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

void ResultBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    focus_ring::paint(this);
}

int ResultBox::room() const {
    // Where QLineEdit lays its line out: the style's contents rectangle less
    // the text margins, less its own margin of 2 pixels on either side, and
    // one pixel for the caret after the last character. A text wider than
    // that is scrolled to the caret, which is what must not happen here. One
    // pixel more on either side keeps the anti-aliased edge of a fitted
    // text's first and last digit clear of the clip as well.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    constexpr int kLineEditMargin = 2;
    constexpr int kClearance = 1;
    return contents.width() - 2 * (kLineEditMargin + kClearance) - 1;
}

void ResultBox::fitText() {
    const QString shown = text();
    const int width = room();
    const auto fits = [&](const QFont& f) {
        return std::ceil(QFontMetricsF(f, this).horizontalAdvance(shown)) <= width;
    };

    QFont fitted = designFont_;
    if (!fits(fitted)) {
        const qreal design = designFont_.pointSizeF();
        const qreal smallest = design * kSmallestShare;
        // Text width grows nearly in proportion to the size: start from the
        // proportional guess, and step down from there until it fits.
        const qreal advance = QFontMetricsF(designFont_, this).horizontalAdvance(shown);
        qreal size = std::floor(design * width / advance / kPointStep) * kPointStep;
        size = std::clamp(size, smallest, design - kPointStep);
        fitted.setPointSizeF(size);
        while (size > smallest && !fits(fitted)) {
            size = std::max(smallest, size - kPointStep);
            fitted.setPointSizeF(size);
        }
    }
    if (fitted != font()) setFont(fitted);
}
