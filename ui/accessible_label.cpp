// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_label.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>

#include "ui/spoken_texts.h"

// workaround: qt-label-names (docs/workarounds.md)

namespace {

// Every QLabel: the same as Qt's own interface for it, but for two things.
// On Linux a screen reader takes a control's name from the label that
// labels it, and Qt gives it the label's own text, colons and all; a label
// that labels a control is named here without them. And the window's
// heading, the label with a heading level, has the heading role.
//
// Qt creates a widget's interface the first time anybody asks, which may be
// while the label is still being made, before it has its name, its buddy or
// its heading level: so this interface is made for every label and looks at
// the label only when it is asked.
class LabelAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const QLabel* l = label();
        if (l && !l->pixmap().isNull()) return QAccessible::Graphic;
        if (l && l->property(kHeadingLevelProperty).toInt() > 0) return QAccessible::Heading;
        return QAccessible::StaticText;
    }

    // A label that the keyboard never reaches is no focusable object to a
    // screen reader: the farewell's message takes the focus only from a
    // click, to let its text be selected, and Orca 51 reads none of an
    // alert's labels that can take the focus as its message.
    // workaround: orca-alert-message (docs/workarounds.md)
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QLabel* l = label();
        if (l && !(l->focusPolicy() & Qt::TabFocus)) s.focusable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        const QLabel* l = label();
        if (t != QAccessible::Name || !l) return QAccessibleWidget::text(t);
        if (!l->accessibleName().isEmpty()) return l->accessibleName();
        QString str = l->text();
        if (l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(str))) {
            QTextDocument doc;
            doc.setHtml(str);
            str = doc.toPlainText();
        }
        if (l->buddy()) str = spokenLabel(withoutMnemonic(str));
        return str;
    }

    // Where the label stands, as a screen reader's review of the window
    // lines things up: a picture by where its sign is drawn, not by its white
    // margins (a unit sign stands on the line of its value); a label that
    // labels a control, and stands beside it, on its control's line.
    // workaround: orca-review-lines (docs/workarounds.md)
    QRect rect() const override {
        const QRect whole = QAccessibleWidget::rect();
        const QLabel* l = label();
        if (!l) return whole;
        if (!l->pixmap().isNull()) {
            const QRect ink = inkOf(l->pixmap());
            return ink.isEmpty() ? whole : ink.translated(whole.topLeft());
        }
        const QWidget* buddy = l->buddy();
        if (!buddy || !buddy->isVisible()) return whole;
        const QRect beside(buddy->mapToGlobal(QPoint(0, 0)), buddy->size());
        if (!beside.contains(beside.center().x(), whole.center().y())) return whole;
        return QRect(whole.left(), beside.top(), whole.width(), beside.height());
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto result = QAccessibleWidget::relations(match);
        const QLabel* l = label();
        if ((match & QAccessible::Labelled) && l && l->buddy()) {
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(l->buddy()))
                result.append({buddy, QAccessible::Labelled});
        }
        return result;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleImageInterface
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override {
        const QLabel* l = label();
        const QPixmap pixmap = l ? l->pixmap() : QPixmap();
        return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
    }
    QPoint imagePosition() const override {
        const QLabel* l = label();
        if (!l || l->pixmap().isNull()) return {};
        return l->mapToGlobal(QPoint(0, 0));
    }

private:
    // Null once the label is being destroyed: Qt 6.11 tells a screen reader
    // of a widget's end from QWidget's destructor, after QLabel's has run,
    // and the object is no label any more.
    // workaround: qt-widget-interface-after-destruction (docs/workarounds.md)
    const QLabel* label() const { return qobject_cast<const QLabel*>(object()); }

    // The smallest rectangle, in device-independent pixels, that holds every
    // pixel of a picture that is not its white ground.
    static QRect inkOf(const QPixmap& pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = pixmap.devicePixelRatio();
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
            }
        }
        if (ratio == 1.0 || ink.isEmpty()) return ink;
        return QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio)
            .toAlignedRect();
    }

    // "&Texto" is shown as "Texto" with the T underlined; "&&" shows "&".
    static QString withoutMnemonic(const QString& text) {
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&')) {
                // The character after the marker is shown as it is.
                ++i;
                if (i == text.size()) break;
            }
            result.append(text.at(i));
        }
        return result;
    }
};

}  // namespace

QAccessibleInterface* accessibleLabel(QWidget* label) { return new LabelAccessible(label); }
