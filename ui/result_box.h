// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

// One box of the results frame: a single line, centred, without a frame, in
// the design font. A text too wide for the box at the design size (an ohms
// result can have eleven digits) is drawn just small enough to fit, so a
// person always sees it whole, from its first character to its last; a text
// that fits keeps the design size. What is typed into an editable box is
// fitted the same way, down to half the design size, past which the box
// scrolls as any line edit does, so that typing stays visible. Selecting and
// copying work on the text as it is, whatever size it is drawn at.
class ResultBox : public QLineEdit {
    Q_OBJECT

public:
    ResultBox(const QFont& designFont, QWidget* parent);

    QFont designFont() const { return designFont_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitText();
    int room() const;

    QFont designFont_;
};
