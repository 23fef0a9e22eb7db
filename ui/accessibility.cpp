// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include "ui/accessible_line_edit.h"
#include "ui/atspi_warnings.h"
#include "ui/pick_list.h"
#include "ui/spoken_texts.h"
#include "ui/texts.h"
#include "ui/to_qt.h"

namespace {

const QString kAnnouncer = QStringLiteral("anuncio");
const QString kQuieting = QStringLiteral("quembar-event-quieting");
const QString kCaption = QStringLiteral("titulo");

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
            return spokenWindowTitle();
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

// --- The lists --------------------------------------------------------------

// On Linux Qt names an editable combo box by its text (QAccessibleComboBox,
// private to Qt: "on Linux we use relations for this, name is text"), and a
// screen reader's review of the window reads it so. Orca 48.1 says a combo
// box's label, name, role and value, and takes the value of Qt's from the
// name too: a pick said the colour as the name, as the value and in the
// band's meaning, "Tolerancia Dorado cuadro combinado editable Dorado".
// Orca 43 says the label and the text once. From Qt 6.8 an interface can
// give the object attributes, and Orca 48 takes a combo box's value from
// "valuetext" before anything else: a list gives an empty one, and Orca 48
// says the text once, as the name. Orca 43 skips an empty one. The rest is
// as Qt's own interface for a combo box (Qt 6.8.2); Qt 6.4 has no
// attributes, and keeps its own.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class PickListAccessible : public QAccessibleWidget, public QAccessibleAttributesInterface {
public:
    explicit PickListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shownText();
        if (t == QAccessible::Accelerator)
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        QString str = t == QAccessible::Name ? shownText() : QString();
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleAttributesInterface
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom) return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), {}}});
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = isValid() && list()->view() && list()->view()->isVisible();
        s.editable = list()->isEditable();
        return s;
    }

    // The opened list, and the edit field.
    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == list()->view()) return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!list()->isEditable()) return nullptr;
        const QLineEdit* field = list()->lineEdit();
        const QRect global(field->mapToGlobal(QPoint(0, 0)), field->size());
        return global.contains(x, y) ? child(1) : nullptr;
    }
    // The list is the focus proxy of its field, which never has the focus
    // itself but is where the caret is.
    QAccessibleInterface* focusChild() const override {
        return list()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (list()->view() && list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    QString shownText() const {
        return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
    }
};
#endif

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

    // Where the label stands, as a screen reader's review of the window
    // lines things up: a picture by where its sign is drawn, not by its white
    // margins (a unit sign stands on the line of its value); a label that
    // labels a control, and stands beside it, on its control's line.
    QRect rect() const override {
        const QRect whole = QAccessibleWidget::rect();
        if (!label()->pixmap().isNull()) {
            const QRect ink = inkOf(label()->pixmap());
            return ink.isEmpty() ? whole : ink.translated(whole.topLeft());
        }
        const QWidget* buddy = label()->buddy();
        if (!buddy || !buddy->isVisible()) return whole;
        const QRect beside(buddy->mapToGlobal(QPoint(0, 0)), buddy->size());
        if (!beside.contains(beside.center().x(), whole.center().y())) return whole;
        return QRect(whole.left(), beside.top(), whole.width(), beside.height());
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

// --- The results frame's caption ------------------------------------------

// A frame's caption is the frame's name, and a screen reader's review of the
// window, which reads the frame's children and not the frame, would never
// meet it. A widget that draws nothing stands where the caption is drawn and
// says it.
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
//
// Nothing of it is on screen, and it says so by where it stands, far off
// every screen: Orca 48 takes an object without a size for one on screen and
// reads it out in its review of the window, on the line of the frame's
// caption.
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QRect rect() const override { return {-kOffScreen, -kOffScreen, 1, 1}; }

private:
    static constexpr int kOffScreen = 1 << 20;
};

// --- The window coming up --------------------------------------------------

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Orca 43 says the window's description (the heading) when the window comes
// up. Orca 48.1 does not: it presents the window as the object the focus came
// from as well, and leaves out the description of that one as said before.
// From Qt 6.8 a text can be announced outright, which Orca 48 says and Orca
// 43, which has no such event, never hears: so once, the first time the
// window is active, it announces its description. Drop this once no Orca
// that leaves the description out is in use.
class FirstActivation : public QObject {
public:
    explicit FirstActivation(QWidget& window) : QObject(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || watched != parent()) return false;
        watched->removeEventFilter(this);
        // After the activation itself has reached the screen reader.
        QTimer::singleShot(0, this, [this] {
            auto* window = static_cast<QWidget*>(parent());
            if (QAccessible::isActive() && window->isActiveWindow()) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
                const QString description =
                    iface ? iface->text(QAccessible::Description) : QString();
                if (!description.isEmpty()) {
                    QAccessibleAnnouncementEvent announcement(window, description);
                    QAccessible::updateAccessibility(&announcement);
                }
            }
            deleteLater();
        });
        return false;
    }
};
#endif

// --- Which interface for which widget ---------------------------------------

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("MainWindow")) return new WindowAccessible(w);
    if (className == QLatin1String("Band")) return new QAccessibleWidget(w, QAccessible::Graphic);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (className == QLatin1String(PickList::staticMetaObject.className()))
        return new PickListAccessible(w);
#endif
    if (className == QLatin1String("LeaderLine")) return new DecorationAccessible(w);
    if (className == QLatin1String("QLineEdit")) return accessibleLineEdit(w);
    if (className == QLatin1String("QLabel")) return new LabelAccessible(w);
    if (className == QLatin1String("QWidget") && object->objectName() == kAnnouncer)
        return new NotificationAccessible(w);
    if (className == QLatin1String("QWidget") && object->objectName() == kCaption)
        return new CaptionAccessible(w);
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
//   and says the character after the last one, "en blanco"; and it says the
//   new text on its own, before the band's meaning that names the colour
//   again.
// While either is under way a filter holds those events back. Qt's update
// handler is the one place every accessibility event passes; the filter is
// installed only for that while and passes everything else on unchanged. The
// application owns the object that keeps what is under way.
class EventQuieting : public QObject {
public:
    explicit EventQuieting(QObject* app) : QObject(app) { setObjectName(kQuieting); }

    // The one the application owns, made with the first window.
    static EventQuieting* of(QObject* app) {
        if (!app) return nullptr;
        return dynamic_cast<EventQuieting*>(
            app->findChild<QObject*>(kQuieting, Qt::FindDirectChildrenOnly));
    }

    void quiet(QObject* field) {
        quietFields_.append(field);
        updateFiltering();
    }
    void unquiet(QObject* field) {
        quietFields_.removeOne(field);
        quietFields_.removeAll(nullptr);
        updateFiltering();
    }
    void quietShowing(QObject* widget) {
        quietShowing_.append(widget);
        updateFiltering();
    }
    void unquietShowing(QObject* widget) {
        quietShowing_.removeOne(widget);
        quietShowing_.removeAll(nullptr);
        updateFiltering();
    }
    // For as long as the object lives.
    void quietForLife(QObject& field) {
        quiet(&field);
        connect(&field, &QObject::destroyed, this, [this] { unquiet(nullptr); });
    }

    // Watches focus changes, and lists that open with an entry highlighted.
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
        (event->type() == QEvent::FocusIn ? focusArriving_ : focusLeaving_) = widget;
        if (!focusChanging_) {
            focusChanging_ = true;
            updateFiltering();
            // Qt reports the new focus before it returns to the event loop;
            // should it not, the filter goes all the same.
            QTimer::singleShot(0, this, [this] { focusChanged(); });
        }
        return false;
    }

    ~EventQuieting() override {
        quietFields_.clear();
        quietShowing_.clear();
        focusChanging_ = false;
        updateFiltering();
    }

private:
    // Qt's update handler is a plain function: it finds the object through
    // the application.
    static void filterEvent(QAccessibleEvent* event) {
        if (EventQuieting* self = of(qApp))
            self->filter(event);
        else
            QAccessible::installUpdateHandler(nullptr);
    }

    void filter(QAccessibleEvent* event) {
        switch (event->type()) {
            case QAccessible::TextInserted:
            case QAccessible::TextRemoved:
            case QAccessible::TextUpdated:
            case QAccessible::TextCaretMoved:
                if (quietFields_.contains(event->object())) return;
                break;
            case QAccessible::TextSelectionChanged:
                if (quietFields_.contains(event->object()) ||
                    standsFor(event->object(), focusArriving_) ||
                    standsFor(event->object(), focusLeaving_))
                    return;
                break;
            case QAccessible::ObjectShow:
            case QAccessible::ObjectHide:
            case QAccessible::StateChanged:
                if (quietShowing_.contains(event->object())) return;
                break;
            case QAccessible::Focus:
                deliver(event);
                focusChanged();
                return;
            default:
                break;
        }
        deliver(event);
    }

    void focusChanged() {
        focusChanging_ = false;
        focusArriving_ = focusLeaving_ = nullptr;
        updateFiltering();
    }

    void deliver(QAccessibleEvent* event) {
        if (otherHandler_) {
            otherHandler_(event);
            return;
        }
        // Out of the way while the event takes Qt's own path to the
        // platform. It passes updateAccessibility() twice so; of all events
        // only a table model change has an effect there before it is handed
        // on, and none comes during a pick or a change of focus.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(filterEvent);
    }

    void updateFiltering() {
        quietFields_.removeAll(nullptr);
        quietShowing_.removeAll(nullptr);
        const bool wanted = !quietFields_.isEmpty() || !quietShowing_.isEmpty() || focusChanging_;
        if (wanted == filtering_) return;
        filtering_ = wanted;
        if (wanted)
            otherHandler_ = QAccessible::installUpdateHandler(filterEvent);
        else
            QAccessible::installUpdateHandler(otherHandler_);
    }

    // The field a widget stands for: a list's field has the list as its
    // focus proxy.
    static bool standsFor(QObject* object, const QWidget* widget) {
        if (!widget || !object || !object->isWidgetType()) return false;
        for (auto* w = static_cast<QWidget*>(object); w; w = w->focusProxy()) {
            if (w == widget) return true;
        }
        return false;
    }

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

    QList<QPointer<QObject>> quietFields_;   // fields whose text news goes unsaid
    QList<QPointer<QObject>> quietShowing_;  // widgets whose showing goes unsaid
    QPointer<QWidget> focusLeaving_;         // the widgets of a focus change under way
    QPointer<QWidget> focusArriving_;
    bool focusChanging_ = false;
    QAccessible::UpdateHandler otherHandler_ = nullptr;
    bool filtering_ = false;
};

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        keepAtspiNoiseQuiet();
        return true;
    }();
    (void)installed;
    if (qApp && !EventQuieting::of(qApp)) qApp->installEventFilter(new EventQuieting(qApp));
}

void introduceOnActivation(QWidget& window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    window.installEventFilter(new FirstActivation(window));
#else
    (void)window;
#endif
}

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
    const QString shown = toQString(results.tolerance);
    const QString spoken = spokenTolerance(tolerancePercent);
    const QStringList pieces = spokenSigns(shown);
    // The box says in words what it shows in signs, when the two agree.
    if (pieces.join(QString()) == spoken) setSpokenText(toleranceBox, shown, pieces);
    announce(resultsFrame,
             texts::kResultsSpoken.arg(toQString(results.ohms), toQString(results.kiloOhms),
                                       toQString(results.megaOhms), spoken));
}

void describeCaption(QGroupBox& frame) {
    auto* caption = new QWidget(&frame);
    caption->setObjectName(kCaption);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setFocusPolicy(Qt::NoFocus);
    // Where exactly the caption is drawn is the style's to say, once the
    // frame is shown (CaptionAccessible::rect); this is only its strip.
    caption->setGeometry(0, 0, frame.width(), frame.fontMetrics().height());
    caption->lower();
}

void describeFarewell(QMessageBox& box, const QString& spoken) {
    // The message is the box's label that shows the box's text.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != box.text()) continue;
        label->setAccessibleName(spoken);
        // The style lets the mouse select the message, so Qt keeps it in a
        // text document and reports every change to that document, and to
        // its selection, as text news of the label. The label offers a
        // screen reader its name and no text, so nobody could be told that
        // news: Qt's bridge drops it, and from Qt 6.8 warns of each on
        // stderr ("Received text event for invalid interface").
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->quietForLife(*label);
    }
}

void quietOwnChanges(PickList& list) {
    QLineEdit* field = list.lineEdit();
    QObject::connect(&list, &PickList::fieldChangeBegins, field, [field] {
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->quiet(field);
    });
    QObject::connect(&list, &PickList::fieldChangeEnds, field, [field] {
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->unquiet(field);
    });
    // Qt 6.8 reports the showing and hiding of an opened list's viewport,
    // which is no part of the accessibility tree: the list's interface does
    // not count it among its children. Orca 48.1 asks the viewport where it
    // stands among them, and Qt warns "QAccessibleTable::indexOfChild Fix my
    // children..." twice for each. Qt 6.4 sends nothing for it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject::connect(&list, &PickList::popupChangeBegins, &list, [&list] {
        if (EventQuieting* quieting = EventQuieting::of(qApp))
            quieting->quietShowing(list.view()->viewport());
    });
    QObject::connect(&list, &PickList::popupChangeEnds, &list, [&list] {
        if (EventQuieting* quieting = EventQuieting::of(qApp))
            quieting->unquietShowing(list.view()->viewport());
    });
#endif
}

QString spokenLabel(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}
