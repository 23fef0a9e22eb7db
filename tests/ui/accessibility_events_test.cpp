// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// When a screen reader is told what: the events the window sends, as Orca
// gets them over AT-SPI. A calculation and every pick are announced, with the
// results and the band's meaning; a pick moves no caret that a screen reader
// would read as the user's own move, and taking the focus by Tab selects a
// field's text without telling of it apart from the focus; the user's own
// caret moves and selections are told as ever; an opened list reports the
// entry it highlights.
//
// Qt sends accessibility events only while a screen reader listens, so this
// test runs on a real accessibility bus (tests/a11y/with-atspi-bus.sh).

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>
#include <utility>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"

namespace {

// The accessibility events the program sends, as a screen reader would get
// them, while one of these lives.
struct Heard {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child;
    QAccessible::Role role;
    QString name;
    std::optional<QString> announcement;  // the text of an announcement
};

class EventRecorder {
public:
    EventRecorder() {
        current() = this;
        previous_ = QAccessible::installUpdateHandler(&EventRecorder::record);
    }
    ~EventRecorder() {
        // Whatever the program left to do on the next turn of the loop is done
        // while it is still heard.
        QCoreApplication::processEvents();
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const QList<Heard>& heard() const { return heard_; }
    void clear() { heard_.clear(); }

    QList<Heard> of(QObject* object, QAccessible::Event type) const {
        QList<Heard> found;
        for (const Heard& h : heard_) {
            if (h.object == object && h.type == type) found.append(h);
        }
        return found;
    }
    // Where the first event of that type for that object came, or -1.
    qsizetype firstOf(QObject* object, QAccessible::Event type) const {
        for (qsizetype i = 0; i < heard_.size(); ++i) {
            if (heard_[i].object == object && heard_[i].type == type) return i;
        }
        return -1;
    }
    // What was announced: the texts announced outright (from Qt 6.8), and
    // the names of the notifications that came into view (before).
    QStringList announced() const {
        QStringList names;
        for (const Heard& h : heard_) {
            if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
                names << h.name;
            if (h.announcement) names << *h.announcement;
        }
        return names;
    }

private:
    static EventRecorder*& current() {
        static EventRecorder* recorder = nullptr;
        return recorder;
    }
    static void record(QAccessibleEvent* event) {
        if (!current()) return;
        Heard h{event->type(), event->object(), event->child(), QAccessible::NoRole, {}, {}};
        // An object that is being destroyed has no interface to ask: from Qt
        // 6.11 the event comes from QWidget's destructor, when a button's
        // own part is gone already.
        QAccessibleInterface* iface =
            event->type() == QAccessible::ObjectDestroyed ? nullptr : event->accessibleInterface();
        if (iface) {
            h.role = iface->role();
            h.name = iface->text(QAccessible::Name);
            // A notification's news is the label inside it.
            if (h.role == QAccessible::Notification && iface->childCount() > 0)
                h.name = iface->child(0)->text(QAccessible::Name);
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            h.announcement = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        current()->heard_.append(h);
    }

    QAccessible::UpdateHandler previous_ = nullptr;
    QList<Heard> heard_;
};

// What Calcular announces: each value as shown, with its unit as design.txt
// says it after that value (NUMBER "one" or "other"), and the tolerance of
// 5 %, which none of the cases below picks.
struct Said {
    const char* value;
    const char* number;
};
QString resultsSaid(Said ohms, Said kilo, Said mega) {
    const std::pair<Said, const char*> values[] = {
        {ohms, "ohm"}, {kilo, "kiloohm"}, {mega, "megaohm"}};
    QStringList words;
    for (const auto& [said, unit] : values)
        words << QString::fromUtf8(said.value)
              << design::text(QStringLiteral("spoken.unit.%1.%2")
                                  .arg(QLatin1String(unit), QLatin1String(said.number)));
    return words.join(QLatin1Char(' ')) +
           QStringLiteral(" tolerancia m\u00E1s o menos 5 por ciento");
}

const QString kResultsAtStart = resultsSaid({"0", "other"}, {"0", "other"}, {"0", "other"});

}  // namespace

class AccessibilityEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { w_.reset(); }
    void calcularAnnouncesTheResults();
    void eachValueIsSaidWithItsUnit_data();
    void eachValueIsSaidWithItsUnit();
    void everyPickAnnouncesTheBand_data();
    void everyPickAnnouncesTheBand();
    void picksMoveNoCaretForTheScreenReader();
    void aPickInTheOpenedListIsToldOnce_data();
    void aPickInTheOpenedListIsToldOnce();
    void theUsersOwnCaretMovesAreHeard();
    void tabIntoABoxSelectsItsTextSilently();
    void theUsersOwnSelectionIsHeard();
    void anOpenedListFocusesItsHighlightedEntry();
    void theFarewellMessageTellsNoTextNews();
    void announcementsLeaveNothingShowing();

private:
    std::unique_ptr<MainWindow> w_;
};

void AccessibilityEventsTest::initTestCase() {
    // Without a screen reader's bus Qt sends no event at all, and every check
    // below would pass on nothing. Qt learns from the bus, once its event
    // loop runs, that the switch is on.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                              "accessibility is not active: run inside with-atspi-bus.sh", 10000);
}

void AccessibilityEventsTest::init() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 the window announces its description, the heading, as it
    // first comes up; the news each test looks for comes after it.
    EventRecorder comingUp;
#endif
    w_ = std::make_unique<MainWindow>();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    skipAnimation(*w_);
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTRY_COMPARE(comingUp.announced(), QStringList{design::text(QStringLiteral("text.Label6"))});
#endif
}

void AccessibilityEventsTest::calcularAnnouncesTheResults() {
    EventRecorder recorder;
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(recorder.announced(), QStringList{kResultsAtStart});
    // The focus stays where it was.
    QCOMPARE(QApplication::focusWidget(), control(*w_, "cmbcolor1"));
    // Each calculation is announced, also one that changes nothing.
    auto* button = control<QPushButton>(*w_, "cmdcalcular");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_COMPARE(recorder.announced(), (QStringList{kResultsAtStart, kResultsAtStart}));
}

// The unit in the singular where the value shown is exactly 1, and only
// there: not for 0, for a fraction, for 1.5 or for 10.
void AccessibilityEventsTest::eachValueIsSaidWithItsUnit_data() {
    QTest::addColumn<QList<int>>("rows");  // first, second, multiplier
    QTest::addColumn<QString>("announced");
    QTest::newRow("Negro, Caf\u00E9, Negro: 1 ohm")
        << QList<int>{0, 1, 0}
        << resultsSaid({"1", "one"}, {"0.001", "other"}, {"0.000001", "other"});
    QTest::newRow("Negro, Caf\u00E9, Naranja: 1 kiloohm")
        << QList<int>{0, 1, 3} << resultsSaid({"1000", "other"}, {"1", "one"}, {"0.001", "other"});
    QTest::newRow("Negro, Caf\u00E9, Azul: 1 megaohm")
        << QList<int>{0, 1, 6}
        << resultsSaid({"1000000", "other"}, {"1000", "other"}, {"1", "one"});
    QTest::newRow("Caf\u00E9, Negro, Negro: 10 ohms")
        << QList<int>{1, 0, 0}
        << resultsSaid({"10", "other"}, {"0.01", "other"}, {"0.00001", "other"});
    QTest::newRow("Caf\u00E9, Verde, Rojo: 1.5 kiloohms")
        << QList<int>{1, 5, 2}
        << resultsSaid({"1500", "other"}, {"1.5", "other"}, {"0.0015", "other"});
    QTest::newRow("Amarillo, Violeta, Rojo: 4700 ohms")
        << QList<int>{4, 7, 2}
        << resultsSaid({"4700", "other"}, {"4.7", "other"}, {"0.0047", "other"});
}

void AccessibilityEventsTest::eachValueIsSaidWithItsUnit() {
    QFETCH(QList<int>, rows);
    QFETCH(QString, announced);
    pick(control<QComboBox>(*w_, "cmbcolor1"), rows[0]);
    pick(control<QComboBox>(*w_, "cmbcolor2"), rows[1]);
    pick(control<QComboBox>(*w_, "cmbcolor3"), rows[2]);
    EventRecorder recorder;
    QTest::mouseClick(control(*w_, "cmdcalcular"), Qt::LeftButton);
    QTRY_COMPARE(recorder.announced(), QStringList{announced});
}

void AccessibilityEventsTest::everyPickAnnouncesTheBand_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("meaning");
    using K = QList<int>;
    QTest::newRow("Down, nothing picked yet")
        << "cmbcolor1" << K{Qt::Key_Down} << "Primera banda primer d\u00EDgito Negro 0";
    QTest::newRow("End") << "cmbcolor1" << K{Qt::Key_End}
                         << "Primera banda primer d\u00EDgito Blanco 9";
    QTest::newRow("Home after End") << "cmbcolor2" << K{Qt::Key_End, Qt::Key_Home}
                                    << "Segunda banda segundo d\u00EDgito Negro 0";
    QTest::newRow("Page Down") << "cmbcolor3" << K{Qt::Key_PageDown}
                               << "Tercera banda multiplicador Negro por 1";
    QTest::newRow("Up") << "cmbtolerancia" << K{Qt::Key_End, Qt::Key_Up}
                        << "Cuarta banda tolerancia Plata m\u00E1s o menos 10 por ciento";
    // With Alt or Ctrl, Qt's list moves one entry on these keys: picks too.
    QTest::newRow("Alt+Up") << "cmbcolor1" << K{Qt::Key_End, int(Qt::ALT) | Qt::Key_Up}
                            << "Primera banda primer d\u00EDgito Gris 8";
    QTest::newRow("Alt+Page Down, nothing picked yet")
        << "cmbcolor2" << K{int(Qt::ALT) | Qt::Key_PageDown}
        << "Segunda banda segundo d\u00EDgito Negro 0";
    QTest::newRow("Alt+Page Up") << "cmbcolor1" << K{Qt::Key_End, int(Qt::ALT) | Qt::Key_PageUp}
                                 << "Primera banda primer d\u00EDgito Gris 8";
    QTest::newRow("Ctrl+Page Down")
        << "cmbcolor2" << K{Qt::Key_Down, int(Qt::CTRL) | Qt::Key_PageDown}
        << "Segunda banda segundo d\u00EDgito Caf\u00E9 1";
    QTest::newRow("Meta+Down") << "cmbcolor1" << K{Qt::Key_Down, int(Qt::META) | Qt::Key_Down}
                               << "Primera banda primer d\u00EDgito Caf\u00E9 1";
    QTest::newRow("the hidden band") << "cmbtolerancia" << K{Qt::Key_End}
                                     << "Cuarta banda tolerancia sin banda m\u00E1s o menos 20 "
                                        "por ciento";
}

void AccessibilityEventsTest::everyPickAnnouncesTheBand() {
    QFETCH(QString, list);
    QFETCH(QList<int>, keys);
    QFETCH(QString, meaning);
    auto* combo = control<QComboBox>(*w_, qPrintable(list));
    combo->setFocus();
    EventRecorder recorder;
    for (int key : keys)
        QTest::keyClick(combo, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(recorder.announced().size(), keys.size());
    QCOMPARE(recorder.announced().last(), meaning);
}

void AccessibilityEventsTest::picksMoveNoCaretForTheScreenReader() {
    auto* combo = control<QComboBox>(*w_, "cmbcolor1");
    combo->setFocus();
    EventRecorder recorder;
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentText(), QStringLiteral("Blanco"));
    // The announcement names the colour: the field's new text is not told
    // on its own, nor the caret that the change puts at the end, nor the
    // selection it drops.
    QLineEdit* field = combo->lineEdit();
    for (QAccessible::Event type :
         {QAccessible::TextCaretMoved, QAccessible::TextSelectionChanged, QAccessible::TextUpdated,
          QAccessible::TextInserted, QAccessible::TextRemoved})
        QCOMPARE(recorder.of(field, type).size(), 0);
    QCOMPARE(recorder.announced().size(), 1);
}

void AccessibilityEventsTest::aPickInTheOpenedListIsToldOnce_data() {
    QTest::addColumn<bool>("click");  // or Return
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("Return") << false << "Nada"
                            << "Cuarta banda tolerancia sin banda m\u00E1s o menos 20 por ciento";
    QTest::newRow("a click") << true << "Plata"
                             << "Cuarta banda tolerancia Plata m\u00E1s o menos 10 por ciento";
}

void AccessibilityEventsTest::aPickInTheOpenedListIsToldOnce() {
    QFETCH(bool, click);
    QFETCH(QString, entry);
    QFETCH(QString, meaning);
    auto* combo = control<QComboBox>(*w_, "cmbtolerancia");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_End);
    EventRecorder recorder;
    if (click) {
        const QModelIndex at = view->model()->index(combo->findText(entry), 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    } else {
        QTest::keyClick(view, Qt::Key_Return);
    }
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), entry);
    // The list that takes the focus back is said with its text and its
    // description, the band's meaning; nothing else tells the pick again.
    QTRY_VERIFY(!recorder.of(combo->lineEdit(), QAccessible::Focus).isEmpty() ||
                !recorder.of(combo, QAccessible::Focus).isEmpty());
    QCOMPARE(combo->accessibleDescription(), meaning);
    // The description is the new meaning before the focus comes back, or a
    // screen reader that reads the list as the focus arrives finds the old.
    const qsizetype described = recorder.firstOf(combo, QAccessible::DescriptionChanged);
    qsizetype focused = recorder.firstOf(combo->lineEdit(), QAccessible::Focus);
    if (focused < 0) focused = recorder.firstOf(combo, QAccessible::Focus);
    QVERIFY(described >= 0);
    QVERIFY2(described < focused, qPrintable(QStringLiteral("description changed at event %1, "
                                                            "the focus came back at %2")
                                                 .arg(described)
                                                 .arg(focused)));
    QCOMPARE(recorder.announced(), QStringList());
    for (QAccessible::Event type :
         {QAccessible::TextUpdated, QAccessible::TextInserted, QAccessible::TextRemoved})
        QCOMPARE(recorder.of(combo->lineEdit(), type).size(), 0);
}

void AccessibilityEventsTest::theUsersOwnCaretMovesAreHeard() {
    auto* combo = control<QComboBox>(*w_, "cmbcolor1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    EventRecorder recorder;
    QTest::keyClick(combo, Qt::Key_Left);
    QCOMPARE(combo->lineEdit()->cursorPosition(), 5);
    QCOMPARE(recorder.of(combo->lineEdit(), QAccessible::TextCaretMoved).size(), 1);
}

void AccessibilityEventsTest::tabIntoABoxSelectsItsTextSilently() {
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    auto* button = control<QPushButton>(*w_, "cmdcalcular");
    auto* box = control<QLineEdit>(*w_, "TxtKO");
    QTRY_VERIFY(box->isVisible());
    button->setFocus();
    EventRecorder recorder;
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    // The box selects its text as it always did, and tells of its focus,
    // which a screen reader presents with the text and its selection; it does
    // not tell of the selection first, which would be said on its own.
    QVERIFY(box->hasSelectedText());
    QCOMPARE(recorder.of(box, QAccessible::Focus).size(), 1);
    QCOMPARE(recorder.of(box, QAccessible::TextSelectionChanged).size(), 0);
    // Leaving it drops the selection in silence too.
    recorder.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(recorder.of(box, QAccessible::TextSelectionChanged).size(), 0);
}

void AccessibilityEventsTest::theUsersOwnSelectionIsHeard() {
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    auto* box = control<QLineEdit>(*w_, "TxtKO");
    QTRY_VERIFY(box->isVisible());
    box->setFocus();
    box->deselect();
    box->home(false);
    QCoreApplication::processEvents();
    EventRecorder recorder;
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(box->hasSelectedText());
    QVERIFY(!recorder.of(box, QAccessible::TextSelectionChanged).isEmpty());
}

void AccessibilityEventsTest::anOpenedListFocusesItsHighlightedEntry() {
    auto* combo = control<QComboBox>(*w_, "cmbtolerancia");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
    QTest::keyClick(combo, Qt::Key_Up);  // Plata
    EventRecorder recorder;
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The list takes the focus, and then the entry it highlights.
    QTRY_VERIFY(!recorder.of(view, QAccessible::Focus).isEmpty() &&
                recorder.of(view, QAccessible::Focus).last().child >= 0);
    const Heard entry = recorder.of(view, QAccessible::Focus).last();
    QCOMPARE(accessible(view)->child(entry.child)->text(QAccessible::Name),
             QStringLiteral("Plata"));
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

void AccessibilityEventsTest::theFarewellMessageTellsNoTextNews() {
    EventRecorder recorder;
    FarewellAnswerer answerer;
    bool sawMessage = false;
    QStringList news;
    answerer.whileOpen = [&](QMessageBox* box) {
        auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!message) return;
        sawMessage = true;
        // A user may select in it with the mouse.
        QTest::mouseDClick(message, Qt::LeftButton, {}, QPoint(4, message->height() / 2));
        for (const Heard& h : recorder.heard()) {
            if (h.object != message) continue;
            switch (h.type) {
                case QAccessible::TextInserted:
                case QAccessible::TextRemoved:
                case QAccessible::TextUpdated:
                case QAccessible::TextCaretMoved:
                case QAccessible::TextSelectionChanged:
                    news << QString::number(int(h.type), 16);
                    break;
                default:
                    break;
            }
        }
    };
    w_->close();
    QTRY_COMPARE(answerer.seen().size(), 1);
    QVERIFY(sawMessage);
    // The message offers a screen reader its name and no text: news of its
    // text or its selection can tell nobody anything, and Qt's bridge would
    // drop it, from Qt 6.8 with a warning on stderr for each.
    QVERIFY2(news.isEmpty(),
             qPrintable(QStringLiteral("text events 0x") + news.join(QStringLiteral(", 0x"))));
}

namespace {

// The notification objects in the tree under iface, and below.
void collectNotifications(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found) {
    if (!iface) return;
    if (iface->role() == QAccessible::Notification) found << iface;
    for (int i = 0; i < iface->childCount(); ++i) collectNotifications(iface->child(i), found);
}

}  // namespace

// Nothing of an announcement is on screen: once said, nothing in the tree
// claims to be showing for it (AT-SPI's "showing" is a visible object that
// is not off screen), whether the news came through a notification object
// (before Qt 6.8) or outright.
void AccessibilityEventsTest::announcementsLeaveNothingShowing() {
    EventRecorder recorder;
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(recorder.announced(), QStringList{kResultsAtStart});
    auto* list = control<QComboBox>(*w_, "cmbcolor1");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(recorder.announced().size(), 2);
    QList<QAccessibleInterface*> notifications;
    collectNotifications(accessible(w_.get()), notifications);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The window's and the results frame's, each in a status bar, with its
    // news as a label of its own, with no relation to anything and not in
    // the notification's name: Orca 43 puts that on the braille display
    // and in its history of notifications, where the notification lies in
    // a status bar even though it is not shown.
    QCOMPARE(notifications.size(), 2);
    QStringList told;
    for (QAccessibleInterface* n : notifications) {
        QCOMPARE(n->parent()->role(), QAccessible::StatusBar);
        QCOMPARE(n->childCount(), 1);
        QAccessibleInterface* news = n->child(0);
        QCOMPARE(news->role(), QAccessible::StaticText);
        QVERIFY(news->relations().isEmpty());
        QVERIFY(n->text(QAccessible::Name).isEmpty());
        told << news->text(QAccessible::Name);
    }
    told.sort();
    QStringList expected = recorder.announced();
    expected.sort();
    QCOMPARE(told, expected);
#endif
    for (QAccessibleInterface* n : notifications) {
        const QAccessible::State state = n->state();
        QVERIFY2(state.invisible || state.offscreen, qPrintable(n->text(QAccessible::Name)));
    }
}

QUEMBAR_WINDOW_TEST_MAIN(AccessibilityEventsTest)
#include "accessibility_events_test.moc"
