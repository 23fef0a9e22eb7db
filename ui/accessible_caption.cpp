// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_caption.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

FrameCaption::FrameCaption(QGroupBox& frame) : QWidget(&frame) {
    setObjectName(QStringLiteral("titulo"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Where exactly the caption is drawn is the style's to say, once the
    // frame is shown (CaptionAccessible::rect); this is only its strip.
    setGeometry(0, 0, frame.width(), frame.fontMetrics().height());
    lower();
}

namespace {

// workaround: orca-review-lines (docs/workarounds.md)
class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && frame()) return frame()->title();
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override {
        QGroupBox* box = frame();
        if (!box) return QAccessibleWidget::rect();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        return QRect(box->mapToGlobal(label.topLeft()), label.size());
    }

private:
    QGroupBox* frame() const { return qobject_cast<QGroupBox*>(widget()->parentWidget()); }
};

}  // namespace

QAccessibleInterface* accessibleCaption(QWidget* caption) { return new CaptionAccessible(caption); }
