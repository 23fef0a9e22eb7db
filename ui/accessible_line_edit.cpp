// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_line_edit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace {

const char* const kSpokenShown = "quembar_spoken_shown";
const char* const kSpokenPieces = "quembar_spoken_pieces";

// One piece of text between two boundaries, [start, end).
struct Span {
    int start = -1;
    int end = -1;
};

// Where the pieces of `text` of one kind begin and end, from its first
// offset to its last: every boundary QTextBoundaryFinder reports, which it
// gives in increasing order and then -1. For words only the boundaries where
// a word begins or ends count, so that a word and the blanks or signs after
// it are two pieces, as QTextCursor and Qt's own interface have them.
// workaround: qt-text-boundaries (docs/workarounds.md)
std::vector<int> boundaries(const QString& text, QAccessible::TextBoundaryType type) {
    const auto size = static_cast<int>(text.size());
    std::vector<int> result{0};
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::NoBoundary) {
        if (size > 0) result.push_back(size);
        return result;
    }
    const QTextBoundaryFinder::BoundaryType finderType =
        type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
        : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                            : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(finderType, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p <= size; p = finder.toNextBoundary()) {
        const bool counts = finderType != QTextBoundaryFinder::Word ||
                            (finder.boundaryReasons() &
                             (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        if ((counts || p == size) && static_cast<int>(p) > result.back())
            result.push_back(static_cast<int>(p));
    }
    if (size > 0 && result.back() != size) result.push_back(size);
    return result;
}

// The piece at, before or after `offset` (0 to the text's length): -1, 0 or
// 1. At the end there is no piece, but the line a caret at the end stands
// on is the whole line.
Span spanNear(const QString& text, int offset, QAccessible::TextBoundaryType type, int direction) {
    const auto size = static_cast<int>(text.size());
    const std::vector<int> b = boundaries(text, type);
    // The index of the piece that holds offset; at the end, one past the last.
    const auto index =
        static_cast<int>(std::upper_bound(b.begin(), b.end(), offset) - b.begin()) - 1;
    const int pieces = static_cast<int>(b.size()) - 1;
    const bool wholeLine = type == QAccessible::LineBoundary ||
                           type == QAccessible::ParagraphBoundary ||
                           type == QAccessible::NoBoundary;
    int wanted = index + direction;
    if (direction == 0 && offset == size && wholeLine) wanted = pieces - 1;
    if (wanted < 0) return {0, 0};
    if (wanted >= pieces) return {size, size};
    return {b[static_cast<std::size_t>(wanted)], b[static_cast<std::size_t>(wanted) + 1]};
}

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return alignment().spoken;
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (edit()->isReadOnly() || !acceptable(text)) return;
        edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        if (edit()->echoMode() != QLineEdit::Normal) s.passwordEdit = true;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface. Offsets count the characters of the text as
    // it is said, which are those on screen unless the box speaks other
    // words (setSpokenText); then each character on screen stands for the
    // words that say it.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        const Alignment a = alignment();
        *startOffset = a.toSpoken(edit()->selectionStart());
        *endOffset = a.toSpoken(edit()->selectionEnd());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const Alignment a = alignment();
        const int start = a.toShown(inText(startOffset));
        edit()->setSelection(start, a.toShownAfter(inText(endOffset)) - start);
    }
    int cursorPosition() const override { return alignment().toSpoken(edit()->cursorPosition()); }
    void setCursorPosition(int position) override {
        edit()->setCursorPosition(alignment().toShown(inText(position)));
    }
    QString text(int startOffset, int endOffset) const override {
        const int start = inText(startOffset);
        const int end = inText(endOffset);
        if (start >= end) return {};
        const Alignment a = alignment();
        if (start == 0 && end == a.count()) return a.spoken;
        const int from = a.toShown(start);
        return a.shown.mid(from, a.toShownAfter(end) - from);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return near(offset, boundaryType, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return near(offset, boundaryType, 1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return near(offset, boundaryType, 0, startOffset, endOffset);
    }
    int characterCount() const override { return alignment().count(); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override {
        return alignment().toSpoken(edit()->cursorPositionAt(edit()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        const Alignment a = alignment();
        edit()->setCursorPosition(a.toShownAfter(inText(endIndex)));
        edit()->setCursorPosition(a.toShown(inText(startIndex)));
    }
    // workaround: qt-text-attribute-runs (docs/workarounds.md)
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // A line edit has no text attributes: one run, over the whole text.
        const int count = characterCount();
        const int at = atCaret(offset);
        if (at < 0 || at > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

    // QAccessibleEditableTextInterface: what the user could do with the
    // keyboard, and no more.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override {
        const int at = inText(offset);
        replaceText(at, at, text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly()) return;
        const Alignment a = alignment();
        // minmax of a list gives values, not references to the temporaries.
        const auto [low, high] = std::minmax({inText(startOffset), inText(endOffset)});
        const int start = a.toShown(low);
        const int end = a.toShownAfter(high);
        const QString changed = edit()->text().replace(start, end - start, text);
        if (acceptable(changed)) edit()->setText(changed);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // The characters on screen and the text as it is said: the words that
    // say each character (spokenAt: where each one's words begin, and the
    // end), or the characters themselves.
    struct Alignment {
        QString shown;
        QString spoken;
        std::vector<int> spokenAt;

        int count() const { return static_cast<int>(spoken.size()); }
        int toSpoken(int shownOffset) const {
            const auto last = static_cast<int>(spokenAt.size()) - 1;
            return spokenAt[static_cast<std::size_t>(std::clamp(shownOffset, 0, last))];
        }
        // The character whose words hold a spoken offset (0 to count()).
        int toShown(int spokenOffset) const {
            return static_cast<int>(
                       std::upper_bound(spokenAt.begin(), spokenAt.end(), spokenOffset) -
                       spokenAt.begin()) -
                   1;
        }
        // The first character whose words begin at or after a spoken offset.
        int toShownAfter(int spokenOffset) const {
            return static_cast<int>(
                std::lower_bound(spokenAt.begin(), spokenAt.end(), spokenOffset) -
                spokenAt.begin());
        }
    };

    Alignment alignment() const {
        Alignment a;
        switch (edit()->echoMode()) {
            case QLineEdit::Normal:
                a.shown = edit()->text();
                break;
            case QLineEdit::NoEcho:
                break;
            default:
                a.shown = QString(edit()->text().size(), QLatin1Char('*'));
                break;
        }
        const QVariant spokenShown = edit()->property(kSpokenShown);
        const QStringList pieces = edit()->property(kSpokenPieces).toStringList();
        const bool speaksOtherWords = edit()->echoMode() == QLineEdit::Normal &&
                                      spokenShown.isValid() && !edit()->isModified() &&
                                      spokenShown.toString() == a.shown &&
                                      pieces.size() == a.shown.size();
        a.spokenAt.reserve(static_cast<std::size_t>(a.shown.size()) + 1);
        for (qsizetype i = 0; i < a.shown.size(); ++i) {
            a.spokenAt.push_back(static_cast<int>(a.spoken.size()));
            a.spoken += speaksOtherWords ? pieces.at(i) : QString(a.shown.at(i));
        }
        a.spokenAt.push_back(static_cast<int>(a.spoken.size()));
        return a;
    }
    bool acceptable(QString text) const {
        const QValidator* v = edit()->validator();
        int pos = 0;
        return !v || v->validate(text, pos) == QValidator::Acceptable;
    }
    // -2 stands for the caret, -1 for the end of the text.
    // workaround: qt-text-offset-overflow (docs/workarounds.md)
    int atCaret(int offset) const {
        if (offset == -2) return cursorPosition();
        if (offset == -1) return characterCount();
        return offset;
    }
    // Any offset a client sends, brought into the text, so that no
    // arithmetic on it can overflow.
    int inText(int offset) const { return std::clamp(atCaret(offset), 0, characterCount()); }

    QString near(int offset, QAccessible::TextBoundaryType type, int direction, int* startOffset,
                 int* endOffset) const {
        *startOffset = *endOffset = -1;
        const int at = atCaret(offset);
        if (at < 0 || at > characterCount()) return {};
        // The pieces are those of the characters on screen.
        const Alignment a = alignment();
        const Span span = spanNear(a.shown, a.toShown(at), type, direction);
        *startOffset = a.toSpoken(span.start);
        *endOffset = a.toSpoken(span.end);
        return text(*startOffset, *endOffset);
    }
};

QRect LineEditAccessible::characterRect(int offset) const {
    // QLineEdit does not tell where a character stands, but it tells which
    // cursor position lies nearest to a point: the position after a
    // character takes over at the character's middle.
    const Alignment a = alignment();
    const int spoken = atCaret(offset);
    if (spoken < 0 || spoken >= a.count()) return {};
    const int at = a.toShown(spoken);
    const QString ch = a.shown.mid(at, 1);
    const int y = edit()->height() / 2;
    int low = 0;
    int high = edit()->width();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (edit()->cursorPositionAt(QPoint(mid, y)) > at)
            high = mid;
        else
            low = mid + 1;
    }
    if (low >= edit()->width()) return {};
    const QFontMetrics fm(edit()->font());
    const int w = fm.horizontalAdvance(ch);
    QRect r(low - w / 2, (edit()->height() - fm.height()) / 2, w, fm.height());
    r.moveTo(edit()->mapToGlobal(r.topLeft()));
    return r;
}

}  // namespace

QAccessibleInterface* accessibleLineEdit(QWidget* lineEdit) {
    return new LineEditAccessible(lineEdit);
}

void setSpokenText(QLineEdit& edit, const QString& shown, const QStringList& spokenPieces) {
    edit.setProperty(kSpokenShown, shown);
    edit.setProperty(kSpokenPieces, spokenPieces);
}
