// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QValidator>

#include <algorithm>

#include "ui/texts.h"
#include "ui/to_qt.h"

namespace {

const char* const kSpokenShown = "quembar_spoken_shown";
const char* const kSpoken = "quembar_spoken";
const QString kAnnouncer = QStringLiteral("anuncio");

// --- The window -------------------------------------------------------------

// The title bar's runs of equals signs would be read out one by one, or as
// "siete igual"; the window is named by its words. The heading at its top
// tells what the window is for, so it is what describes the window: a screen
// reader says it when the window comes up.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return texts::kWindowTitleSpoken;
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return texts::kHeading;
        return QAccessibleWidget::text(t);
    }
};

// A line that joins a band to its list says nothing of its own.
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// --- Labels, pictures and the heading --------------------------------------

// Every QLabel: the same as Qt's own interface for it, but for two things.
// On Linux a screen reader takes a control's name from the label that
// labels it, and Qt gives it the label's own text, colons and all; a label
// that labels a control is named here without them. And the window's
// heading, Label6, has the heading role.
//
// Qt creates a widget's interface the first time anybody asks, which may be
// while the label is still being made, before it has its name or its buddy:
// so this interface is made for every label and looks at the label only when
// it is asked.
class LabelAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        if (!label()->pixmap().isNull()) return QAccessible::Graphic;
        if (label()->objectName() == QLatin1String("Label6")) return QAccessible::Heading;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        QString str = label()->text();
        if (label()->textFormat() == Qt::RichText ||
            (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(str))) {
            QTextDocument doc;
            doc.setHtml(str);
            str = doc.toPlainText();
        }
        if (label()->buddy()) str = spokenLabel(withoutMnemonic(str));
        return str;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto result = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* buddy =
                    QAccessible::queryAccessibleInterface(label()->buddy()))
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
        const QPixmap pixmap = label()->pixmap();
        return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
    }
    QPoint imagePosition() const override {
        if (label()->pixmap().isNull()) return {};
        return label()->mapToGlobal(QPoint(0, 0));
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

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

// --- Announcements ----------------------------------------------------------

// Qt 6.4 on AT-SPI has no way to say a text outright: an announcement event
// came only with Qt 6.8, and Orca 43 could not hear one anyway. What it
// offers, and Orca 43 speaks, is an object with the notification role
// becoming visible: Qt sends the AT-SPI "showing" state change and Orca
// reads out the notification's name (and keeps it in its list of
// notifications), wherever the focus is, without moving it.
//
// The others fall short: Qt 6.4 ignores QAccessible::Alert on AT-SPI; it
// sends name and description changes with the object instead of the new
// text, which Orca cannot say, and Orca says them only for the focused
// object anyway; an object with the alert role is read only when it opens
// as a window and takes the focus.
//
// So an announcement is a notification object without a size: hidden, named
// with the news, shown.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// --- Text boxes -------------------------------------------------------------

// QLineEdit's own interface in Qt 6.4 answers the question "where does the
// run of text attributes around this offset start and end" with an empty
// run at the offset. Orca 43 builds what it says of a line from those runs,
// and an empty run makes it end the line one character early: "4." for 4.7,
// nothing at all for 0. This interface is the same, with one run over the
// whole text. It also lets a box tell its text in the words it is said in
// (see setSpokenText).
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return accessibleText();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString newText = text;
        if (const QValidator* v = edit()->validator()) {
            int pos = 0;
            if (v->validate(newText, pos) != QValidator::Acceptable) return;
        }
        edit()->setText(newText);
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

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = toSpoken(edit()->selectionStart());
        *endOffset = toSpoken(edit()->selectionEnd());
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
        const int start = toShown(startOffset);
        edit()->setSelection(start, toShown(endOffset) - start);
    }
    int cursorPosition() const override { return toSpoken(edit()->cursorPosition()); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(toShown(position)); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal) return {};
        return accessibleText().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (hidesText(startOffset, endOffset)) return {};
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundaryType,
                                                          startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (hidesText(startOffset, endOffset)) return {};
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundaryType,
                                                         startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (hidesText(startOffset, endOffset)) return {};
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundaryType, startOffset,
                                                      endOffset);
    }
    int characterCount() const override { return static_cast<int>(accessibleText().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override {
        return toSpoken(edit()->cursorPositionAt(edit()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(toShown(endIndex));
        edit()->setCursorPosition(toShown(startIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // A line edit has no text attributes: one run, over the whole text.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override {
        const int start = toShown(startOffset);
        edit()->setText(edit()->text().remove(start, toShown(endOffset) - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(toShown(offset), text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const int start = toShown(startOffset);
        edit()->setText(edit()->text().replace(start, toShown(endOffset) - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    // The words the box is said in, while it still shows what they stand
    // for and nobody has typed into it.
    bool speaksOtherText() const {
        const QVariant shown = edit()->property(kSpokenShown);
        return shown.isValid() && !edit()->isModified() && shown.toString() == edit()->text();
    }
    QString accessibleText() const {
        if (edit()->echoMode() == QLineEdit::Normal && speaksOtherText())
            return edit()->property(kSpoken).toString();
        if (edit()->echoMode() == QLineEdit::Normal) return edit()->text();
        if (edit()->echoMode() == QLineEdit::NoEcho) return {};
        return QString(edit()->text().size(), QLatin1Char('*'));
    }
    // Offsets between the text shown and the text spoken, which are the same
    // unless the box speaks other words; then both ends meet and the middle
    // is shared out evenly.
    static int scale(int offset, qsizetype from, qsizetype to) {
        if (from <= 0) return 0;
        const qsizetype clamped = std::clamp<qsizetype>(offset, 0, from);
        return static_cast<int>((clamped * to + from / 2) / from);
    }
    int toSpoken(int shownOffset) const {
        if (!speaksOtherText()) return shownOffset;
        return scale(shownOffset, edit()->text().size(), accessibleText().size());
    }
    int toShown(int spokenOffset) const {
        if (!speaksOtherText()) return spokenOffset;
        return scale(spokenOffset, accessibleText().size(), edit()->text().size());
    }
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    bool hidesText(int* startOffset, int* endOffset) const {
        if (edit()->echoMode() == QLineEdit::Normal) return false;
        *startOffset = *endOffset = -1;
        return true;
    }
};

QRect LineEditAccessible::characterRect(int offset) const {
    // QLineEdit does not tell where a character stands, but it tells which
    // cursor position lies nearest to a point: the position after a
    // character takes over at the character's middle.
    const int shown = toShown(offset);
    const QString ch = edit()->text().mid(shown, 1);
    if (ch.isEmpty() || edit()->echoMode() != QLineEdit::Normal) return {};
    const int y = edit()->height() / 2;
    int low = 0;
    int high = edit()->width();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (edit()->cursorPositionAt(QPoint(mid, y)) > shown)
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

// --- Which interface for which widget ---------------------------------------

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("MainWindow")) return new WindowAccessible(w);
    if (className == QLatin1String("Band")) return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("LeaderLine")) return new DecorationAccessible(w);
    if (className == QLatin1String("QLineEdit")) return new LineEditAccessible(w);
    if (className == QLatin1String("QLabel")) return new LabelAccessible(w);
    if (className == QLatin1String("QWidget") && object->objectName() == kAnnouncer)
        return new NotificationAccessible(w);
    return nullptr;
}

// --- Events a screen reader is better without -------------------------------

// Two kinds of event that Qt sends are misread by Orca 43:
// - a field taking the focus by Tab selects its text, and the previous one
//   drops its selection, before Qt reports the new focus: Orca says the
//   selected text ("4.7 seleccionado") and "texto no seleccionado", and then,
//   for the focus, the field with its text once more;
// - a list that picks an entry replaces its field's text and the caret moves
//   to the end: after Home or End Orca takes that for the user's own move
//   and says the character after the last one, "en blanco".
// While either is under way a filter holds those events back. Qt's update
// handler is the one place every accessibility event passes; the filter is
// installed only for that while and passes everything else on unchanged.
QPointer<QObject> quietField;    // a field whose caret moves go unsaid
QPointer<QWidget> focusLeaving;  // the widgets of a focus change under way
QPointer<QWidget> focusArriving;
bool focusChanging = false;
QAccessible::UpdateHandler otherHandler = nullptr;
bool filtering = false;

void filterEvent(QAccessibleEvent* event);

void deliver(QAccessibleEvent* event) {
    if (otherHandler) {
        otherHandler(event);
        return;
    }
    // Out of the way while the event takes Qt's own path to the platform. It
    // passes updateAccessibility() twice so; of all events only a table
    // model change has an effect there before it is handed on, and none
    // comes during a pick or a change of focus.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterEvent);
}

void updateFiltering() {
    const bool wanted = quietField || focusChanging;
    if (wanted == filtering) return;
    filtering = wanted;
    if (wanted)
        otherHandler = QAccessible::installUpdateHandler(filterEvent);
    else
        QAccessible::installUpdateHandler(otherHandler);
}

// The field a widget stands for: a list's field has the list as its focus
// proxy.
bool standsFor(QObject* object, const QWidget* widget) {
    if (!widget || !object || !object->isWidgetType()) return false;
    for (auto* w = static_cast<QWidget*>(object); w; w = w->focusProxy()) {
        if (w == widget) return true;
    }
    return false;
}

void filterEvent(QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            if (quietField && event->object() == quietField) return;
            if (event->type() == QAccessible::TextSelectionChanged &&
                (standsFor(event->object(), focusArriving) ||
                 standsFor(event->object(), focusLeaving)))
                return;
            break;
        case QAccessible::Focus:
            deliver(event);
            focusChanging = false;
            focusArriving = focusLeaving = nullptr;
            updateFiltering();
            return;
        default:
            break;
    }
    deliver(event);
}

// Watches focus changes for the filter, and lists that open with an entry
// highlighted.
class FocusWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) ||
            !watched->isWidgetType() || !QAccessible::isActive())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (event->type() == QEvent::FocusIn) focusEntry(widget);
        // Moving between windows and into and out of popups neither selects
        // nor drops a field's text.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        (event->type() == QEvent::FocusIn ? focusArriving : focusLeaving) = widget;
        if (!focusChanging) {
            focusChanging = true;
            updateFiltering();
            // Qt reports the new focus before it returns to the event loop;
            // should it not, the filter goes all the same.
            QTimer::singleShot(0, this, [] {
                focusChanging = false;
                focusArriving = focusLeaving = nullptr;
                updateFiltering();
            });
        }
        return false;
    }

private:
    // An opened drop-down list: Qt reports the focus of the highlighted entry
    // and then, as the list itself takes the focus, the list's, which is what
    // Orca keeps: it says "lista con 5 elementos" and not the entry. Once Qt
    // has reported the list's focus, the highlighted entry is reported as
    // focused again, as it would be on the next move in the list.
    static void focusEntry(QWidget* widget) {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        if (!view) return;
        QTimer::singleShot(0, view, [view] {
            const QModelIndex current = view->currentIndex();
            if (!current.isValid() || !view->hasFocus() || !QAccessible::isActive()) return;
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
            QAccessibleInterface* entry =
                table ? table->cellAt(current.row(), current.column()) : nullptr;
            if (!entry) return;
            QAccessibleEvent focus(view, QAccessible::Focus);
            focus.setChild(list->indexOfChild(entry));
            QAccessible::updateAccessibility(&focus);
        });
    }
};

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        if (qApp) qApp->installEventFilter(new FocusWatch(qApp));
        return true;
    }();
    (void)installed;
}

QString spokenTolerance(int percent) { return texts::kToleranceSpoken.arg(percent); }

void announce(QWidget& near, const QString& text) {
    auto* announcer = near.findChild<QWidget*>(kAnnouncer, Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(&near);
        announcer->setObjectName(kAnnouncer);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->hide();
    }
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

void announceResults(QWidget& resultsFrame, QLineEdit& toleranceBox,
                     const colorcode::Results& results, int tolerancePercent) {
    const QString spoken = spokenTolerance(tolerancePercent);
    setSpokenText(toleranceBox, toQString(results.tolerance), spoken);
    announce(resultsFrame,
             texts::kResultsSpoken.arg(toQString(results.ohms), toQString(results.kiloOhms),
                                       toQString(results.megaOhms), spoken));
}

void setSpokenText(QLineEdit& edit, const QString& shown, const QString& spoken) {
    edit.setProperty(kSpokenShown, shown);
    edit.setProperty(kSpoken, spoken);
}

void describeFarewell(QMessageBox& box, const QString& spoken) {
    // The message is the box's label that shows the box's text.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) label->setAccessibleName(spoken);
    }
}

QuietCaret::QuietCaret(QObject& field) : previous_(quietField.data()) {
    quietField = &field;
    updateFiltering();
}

QuietCaret::~QuietCaret() {
    quietField = previous_;
    updateFiltering();
}

QString spokenLabel(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

QString bandDescription(const colorcode::Reading& reading, const colorcode::BandChange& change) {
    const QString colour = toQString(change.name);
    switch (change.band) {
        case 0:
            return texts::kBandFirst.arg(colour).arg(reading.primero());
        case 1:
            return texts::kBandSecond.arg(colour).arg(reading.segundo());
        case 2:
            return texts::kBandMultiplier.arg(
                colour, toQString(colorcode::numberText(reading.multiplicador(), "")));
        default: {
            const QString tolerance = spokenTolerance(reading.tolerancia());
            return change.effect == colorcode::BandChange::Effect::Hide
                       ? texts::kBandToleranceNone.arg(tolerance)
                       : texts::kBandTolerance.arg(colour, tolerance);
        }
    }
}
