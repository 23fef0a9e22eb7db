// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_label.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>
#include <QVariant>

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
class LabelAccessible : public QAccessibleWidget,
                        public QAccessibleImageInterface,
                        public QAccessibleTextInterface
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ,
                        public QAccessibleAttributesInterface
#endif
{
public:
    explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        const QLabel* l = label();
        if (l && !l->pixmap().isNull()) return QAccessible::Graphic;
        if (isHeading()) return QAccessible::Heading;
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

    // A braille display shows a heading by its text and its level, and
    // Orca 48 says a heading's text, not its name: Qt gives a label neither.
    // Qt 6.8 gives objects attributes, and the level is one; Qt 6.4 gives
    // none, and a screen reader takes the heading for one of level 0.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        if (t == QAccessible::TextInterface && isHeading())
            return static_cast<QAccessibleTextInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (t == QAccessible::AttributesInterface && isHeading())
            return static_cast<QAccessibleAttributesInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // QAccessibleAttributesInterface
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Level};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        const QLabel* l = label();
        if (key != QAccessible::Attribute::Level || !l) return {};
        return l->property(kHeadingLevelProperty);
    }
#endif

    // QAccessibleTextInterface: the words as they are drawn, which cannot be
    // selected nor have a caret.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override {
        const QLabel* l = label();
        const QString all = shown();
        if (!l || offset < 0 || offset >= all.size()) return {};
        // Drawn from the top left of the contents, as the window sets every label.
        const QFontMetrics fm(l->font());
        const QRect contents = l->contentsRect();
        const int x = fm.horizontalAdvance(all.left(offset));
        const QRect r(contents.left() + x, contents.top(), fm.horizontalAdvance(all.at(offset)),
                      fm.height());
        return QRect(l->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i) {
            if (characterRect(i).contains(point)) return i;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // Drawn in one font and one colour: one run over the whole text.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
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
    bool isHeading() const {
        const QLabel* l = label();
        return l && l->pixmap().isNull() && l->property(kHeadingLevelProperty).toInt() > 0;
    }
    QString shown() const { return text(QAccessible::Name); }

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
