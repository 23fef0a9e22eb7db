// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window does: at load, on every pick, on Calcular and on close.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/band.h"

namespace {

// The accented letter is written as an escape, so the string does not depend on the encoding the
// compiler assumes for the source.
const QString kCafe = QStringLiteral("Caf\u00E9");
const QString kPlusMinus = QStringLiteral("\u00B1");

// The colour a name paints its band with, as the design gives it.
QColor bandColour(const QString& name) { return design::colour(QStringLiteral("band.") + name); }
// Lets the data rows pass plain literals; kCafe, already a QString, goes to the overload above.
QColor bandColour(const char* name) { return bandColour(QString::fromUtf8(name)); }

// Returns the entries in list order, so comparing the result checks order and number as well as
// wording.
QStringList entries(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// A snapshot held by value. Slots 0 to 2 belong to the three colour lists and slot 3 to the
// tolerance list. The defaulted comparison covers all the fields, so a test can copy a snapshot,
// change the one field it expects to differ and compare the whole, which also proves that nothing
// else moved.
struct Shown {
    std::array<QColor, 4> fills;
    std::array<bool, 4> visible;
    QStringList texts;
    bool frameVisible;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Everything the user can see change: the bands and the results.
Shown shown(const MainWindow& w) {
    Shown s{};
    for (int i = 0; i < 4; ++i) {
        // The bands are found by object name, "franjas(0)" to "franjas(3)". The temporary string
        // behind qPrintable lives until the end of this statement, long enough for the lookup.
        const auto* band = control<Band>(w, qPrintable(QStringLiteral("franjas(%1)").arg(i)));
        s.fills[static_cast<std::size_t>(i)] = band->fill();
        // isHidden() tells whether the band itself was hidden. Unlike isVisible(), it does not
        // turn false for a band whose window is not on screen.
        s.visible[static_cast<std::size_t>(i)] = !band->isHidden();
    }
    // The order here fixes the order of the expected lists in the tests: ohms, kiloohms, megaohms,
    // tolerance.
    for (const char* name : {"txtO", "TxtKO", "TxtMO", "TxtTol"})
        s.texts << control<QLineEdit>(w, name)->text();
    s.frameVisible = !control(w, "tabla")->isHidden();
    return s;
}

// A pick through the opened list, with the pointer, as a user makes it.
void pickWithMouse(QComboBox* list, const QString& entry) {
    // The row is looked up by its text, so a test names an entry and does not depend on its
    // position. A missing entry gives -1 and fails the next check before the list is opened. That
    // failure leaves this helper alone: the calling test carries on, with the failure recorded.
    const int row = list->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(entry));
    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(row, 0);
    // Scroll first, then ask for the rectangle: a row outside the visible part has its rectangle
    // outside the viewport, and the click would miss it. visualRect() answers in viewport
    // coordinates, which is why the mouse events go to the viewport and not to the view.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // Wait for the list to close, so that a following pick or click does not meet a popup that is
    // still open.
    QTRY_VERIFY(!view->isVisible());
}

// Presses the real button rather than calling a slot. The mouse events are handled before
// mouseClick returns, so callers can read the results straight away.
void calculate(MainWindow& w) { QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton); }

QStringList results(const MainWindow& w) { return shown(w).texts; }

}  // namespace

// Qt Test calls init() and cleanup() around each test and around each data row, so picks and
// results never carry over from one row to the next.
class BehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFillsTheListsAndSelectsNothing();
    void keysOnTheClosedListArePicks_data();
    void keysOnTheClosedListArePicks();
    void clickInTheOpenedListIsAPick_data();
    void clickInTheOpenedListIsAPick();
    void enterInTheOpenedListIsAPick();
    void aPickChangesOnlyItsBand();
    void typingIsNoPick_data();
    void typingIsNoPick();
    void calculateShowsTheFourTexts_data();
    void calculateShowsTheFourTexts();
    void calculateBeforeAnyPick();
    void calculateByKeyboard_data();
    void calculateByKeyboard();
    void decimalSeparatorOfTheLocale();
    void picksAfterCalculateLeaveTheTextsAlone();
    void nadaHidesThenDoradoShowsTheBand();
    void farewellBox();
    void farewellOnceWhenClosedTwice();
    void closeDuringTheAnimation();

private:
    // Owned here from init() to cleanup(). closeDuringTheAnimation builds a second window of its
    // own, because this one has already been taken past the animation.
    std::unique_ptr<MainWindow> w_;
};

void BehaviourTest::init() {
    // Set before the window is built. It gives the decimal point the expected texts are written
    // with, and undoes the Spanish default that decimalSeparatorOfTheLocale leaves behind.
    QLocale::setDefault(QLocale::c());
    w_ = std::make_unique<MainWindow>();
    w_->show();
    // A widget has keyboard focus only in the active window, so the hasFocus() waits in the tests
    // would time out without this. If it fails here, Qt Test skips the test itself.
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    skipAnimation(*w_);
}

void BehaviourTest::cleanup() {
    // The window is gone without a close, so no farewell box is left open.
    w_.reset();
}

void BehaviourTest::loadFillsTheListsAndSelectsNothing() {
    const QStringList colours = design::list(QStringLiteral("colours"));
    const QString initialColour = design::text(QStringLiteral("text.initial.colour"));
    for (const char* name : {"cmbcolor1", "cmbcolor2", "cmbcolor3"}) {
        const auto* list = control<QComboBox>(*w_, name);
        QCOMPARE(entries(list), colours);
        // No entry is selected and yet a text is shown: the lists are editable, so their text need
        // not be one of the entries.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), initialColour);
    }
    const auto* tol = control<QComboBox>(*w_, "cmbtolerancia");
    QCOMPARE(entries(tol), design::list(QStringLiteral("tolerances")));
    QCOMPARE(tol->currentIndex(), -1);
    QCOMPARE(tol->currentText(), design::text(QStringLiteral("text.initial.tolerance")));

    // The reading before any pick is 00 times 1 at 5 %. The value is an empty optional, which is
    // not the same as a value of zero.
    const colorcode::Reading& r = readingOf(*w_);
    QCOMPARE(r.primero(), 0);
    QCOMPARE(r.segundo(), 0);
    QCOMPARE(r.multiplicador(), 1.0);
    QCOMPARE(r.tolerancia(), 5);
    QVERIFY(!r.valor().has_value());
}

void BehaviourTest::keysOnTheClosedListArePicks_data() {
    QTest::addColumn<QString>("list");
    // Each int holds a key and its modifiers in one number; the test takes them apart again.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("fill");
    using K = QList<int>;
    // Nothing is selected at first, so the first Down lands on the first entry.
    QTest::newRow("down once") << "cmbcolor1" << K{Qt::Key_Down} << "Negro" << bandColour("Negro");
    // Starting from no selection (-1), five presses go through 0, 1, 2, 3 and end on 4, Amarillo.
    QTest::newRow("down five") << "cmbcolor1" << K(5, Qt::Key_Down) << "Amarillo"
                               << bandColour("Amarillo");
    // Three presses down reach entry 2 and one up goes back to entry 1.
    QTest::newRow("down then up") << "cmbcolor2"
                                  << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                  << kCafe << bandColour(kCafe);
    QTest::newRow("end") << "cmbcolor3" << K{Qt::Key_End} << "Blanco" << bandColour("Blanco");
    QTest::newRow("end then home")
        << "cmbcolor3" << K{Qt::Key_End, Qt::Key_Home} << "Negro" << bandColour("Negro");
    // A page is the nine steps from the top to the bottom of the opened list.
    QTest::newRow("page down") << "cmbcolor2" << K{Qt::Key_Down, Qt::Key_PageDown} << "Blanco"
                               << bandColour("Blanco");
    QTest::newRow("page up") << "cmbcolor2" << K{Qt::Key_End, Qt::Key_PageUp} << "Negro"
                             << bandColour("Negro");
    // Shift changes nothing: the same page as without it.
    QTest::newRow("shift page down")
        << "cmbcolor2" << K{Qt::Key_Down, int(Qt::SHIFT) | Qt::Key_PageDown} << "Blanco"
        << bandColour("Blanco");
    // "Nada" hides the band and keeps the colour the band had: Plata's, one step before.
    QTest::newRow("past the end stays")
        << "cmbtolerancia" << K(7, Qt::Key_Down) << "Nada" << bandColour("Plata");
    // The tolerance list has no black, so the second press lands on Rojo, where a colour list
    // would still be on brown.
    QTest::newRow("tolerance red")
        << "cmbtolerancia" << K{Qt::Key_Down, Qt::Key_Down} << "Rojo" << bandColour("Rojo");
}

void BehaviourTest::keysOnTheClosedListArePicks() {
    QFETCH(QString, list);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QColor, fill);
    auto* combo = control<QComboBox>(*w_, qPrintable(list));
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    // The mask splits the number: Shift with Page Down becomes Key_PageDown plus ShiftModifier,
    // and a plain key comes out with no modifier.
    for (int key : keys)
        QTest::keyClick(combo, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(combo->currentText(), text);
    QVERIFY(!combo->view()->isVisible());

    // A list's place in this array is also its band's slot in Shown, so cmbtolerancia gives 3. A
    // data row must use one of these four names: any other gives -1, which is no valid index.
    const int band =
        QStringList{"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"}.indexOf(list);
    QCOMPARE(shown(*w_).fills[static_cast<std::size_t>(band)], fill);
    // Rows for the colour lists never end on "Nada", so they also check that the tolerance band
    // stays visible.
    QCOMPARE(shown(*w_).visible[3], text != QStringLiteral("Nada"));
    // Picking by key must neither add nor remove entries.
    QCOMPARE(combo->count(),
             design::list(list == QStringLiteral("cmbtolerancia") ? QStringLiteral("tolerances")
                                                                  : QStringLiteral("colours"))
                 .size());
}

void BehaviourTest::clickInTheOpenedListIsAPick_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    // Slot of the band in Shown::fills, counted from 0.
    QTest::addColumn<int>("band");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("first violet") << "cmbcolor1"
                                  << "Violeta" << 0 << bandColour("Violeta");
    QTest::newRow("second grey") << "cmbcolor2"
                                 << "Gris" << 1 << bandColour("Gris");
    QTest::newRow("third orange") << "cmbcolor3"
                                  << "Naranja" << 2 << bandColour("Naranja");
    QTest::newRow("third white, far down") << "cmbcolor3"
                                           << "Blanco" << 2 << bandColour("Blanco");
    QTest::newRow("tolerance silver") << "cmbtolerancia"
                                      << "Plata" << 3 << bandColour("Plata");
    QTest::newRow("tolerance brown") << "cmbtolerancia" << kCafe << 3 << bandColour(kCafe);
}

void BehaviourTest::clickInTheOpenedListIsAPick() {
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(int, band);
    QFETCH(QColor, fill);
    auto* combo = control<QComboBox>(*w_, qPrintable(list));
    pickWithMouse(combo, entry);
    QCOMPARE(combo->currentText(), entry);
    QCOMPARE(shown(*w_).fills[static_cast<std::size_t>(band)], fill);
}

void BehaviourTest::enterInTheOpenedListIsAPick() {
    auto* combo = control<QComboBox>(*w_, "cmbcolor1");
    combo->setFocus();
    // With Alt, Down opens the list instead of moving the selection as it does in
    // keysOnTheClosedListArePicks.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);  // opens the list
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The opened list highlights its first entry, so one step down reaches the second.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentText(), kCafe);
    // Brown stands for the digit 1.
    QCOMPARE(readingOf(*w_).primero(), 1);
    QCOMPARE(shown(*w_).fills[0], bandColour(kCafe));
}

void BehaviourTest::aPickChangesOnlyItsBand() {
    // Taken before the pick, then altered in one slot: comparing the whole afterwards shows that
    // the other bands, the texts and the frame are untouched.
    Shown expected = shown(*w_);
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor3"), QStringLiteral("Rojo"));
    expected.fills[2] = bandColour("Rojo");
    QCOMPARE(shown(*w_), expected);
    // Red is 2, so the third band multiplies by 10 to the power 2, which is 100. The digit and the
    // tolerance keep their starting values.
    QCOMPARE(readingOf(*w_).multiplicador(), 100.0);
    QCOMPARE(readingOf(*w_).primero(), 0);
    QCOMPARE(readingOf(*w_).tolerancia(), 5);
}

void BehaviourTest::typingIsNoPick_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");  // 0: Enter, 1: Tab away, 2: click elsewhere
    QTest::newRow("colour name, Enter") << "Rojo" << 0;
    QTest::newRow("colour name, Tab away") << "Azul" << 1;
    QTest::newRow("colour name, click away") << "Verde" << 2;
    QTest::newRow("unknown text, Enter") << "Morado" << 0;
    QTest::newRow("empty, Enter") << "" << 0;
}

void BehaviourTest::typingIsNoPick() {
    QFETCH(QString, typed);
    QFETCH(int, ending);
    auto* combo = control<QComboBox>(*w_, "cmbcolor1");
    // The pick below emits this signal too, so the spy is cleared before the typing starts and the
    // zero checked later counts the typing alone.
    QSignalSpy activated(combo, &QComboBox::activated);
    // An earlier pick and Calculate, so there is a reading and texts to keep.
    pickWithMouse(combo, QStringLiteral("Amarillo"));
    calculate(*w_);
    activated.clear();
    const Shown before = shown(*w_);
    const colorcode::Reading readingBefore = readingOf(*w_);

    combo->setFocus();
    // Selecting everything and pressing Backspace empties the field, so the row with an empty
    // text, which types nothing more, still makes an edit.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(combo->lineEdit(), typed);
    switch (ending) {
        case 0:
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
            break;
        default:
            // Clicking a result field takes the focus out of the list.
            QTest::mouseClick(control(*w_, "TxtMO"), Qt::LeftButton);
            break;
    }
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(combo->count(), 10);  // nothing typed is ever added
    QCOMPARE(activated.count(), 0);
    QCOMPARE(shown(*w_), before);
    // cmbcolor1 sets the first digit, so that is the part of the reading a mistaken pick would
    // change.
    QCOMPARE(readingOf(*w_).primero(), readingBefore.primero());

    // A Calculate in between still uses the reading from the last pick.
    calculate(*w_);
    // Amarillo alone reads as 4 and 0, or 40 ohms. If typing "Azul" counted as a pick, this would
    // show 60.
    QCOMPARE(results(*w_), before.texts);
}

void BehaviourTest::calculateShowsTheFourTexts_data() {
    QTest::addColumn<QStringList>("picks");  // first, second, third, tolerance
    QTest::addColumn<QStringList>("texts");
    // 4 and 7 make 47, times 100 is 4700 ohms; divided by a thousand and by a million, that gives
    // 4.7 and 0.0047.
    QTest::newRow("4k7") << QStringList{"Amarillo", "Violeta", "Rojo", "Dorado"}
                         << QStringList{"4700", "4.7", "0.0047", kPlusMinus + " 5%"};
    QTest::newRow("10k 1%") << QStringList{kCafe, "Negro", "Naranja", kCafe}
                            << QStringList{"10000", "10", "0.01", kPlusMinus + " 1%"};
    // 22 times 100000 is 2200000 ohms.
    QTest::newRow("2M2 2%") << QStringList{"Rojo", "Rojo", "Verde", "Rojo"}
                            << QStringList{"2200000", "2200", "2.2", kPlusMinus + " 2%"};
    // 99 times 10 to the power 9 is 99000000000, more than a 32-bit integer holds, and it must
    // still be written out without an exponent.
    QTest::newRow("largest, 10%") << QStringList{"Blanco", "Blanco", "Blanco", "Plata"}
                                  << QStringList{"99000000000", "99000000", "99000",
                                                 kPlusMinus + " 10%"};
    // 0 and 7 read as 7, not 70; mega-ohms in plain decimals.
    QTest::newRow("7 ohm, none") << QStringList{"Negro", "Violeta", "Negro", "Nada"}
                                 << QStringList{"7", "0.007", "0.000007", kPlusMinus + " 20%"};
}

void BehaviourTest::calculateShowsTheFourTexts() {
    QFETCH(QStringList, picks);
    QFETCH(QStringList, texts);
    const char* lists[] = {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"};
    // The picks are in the same order as the lists, so one index serves both.
    for (int i = 0; i < 4; ++i) pickWithMouse(control<QComboBox>(*w_, lists[i]), picks[i]);
    calculate(*w_);
    QVERIFY(control(*w_, "tabla")->isVisible());
    QCOMPARE(results(*w_), texts);
}

void BehaviourTest::calculateBeforeAnyPick() {
    calculate(*w_);
    // Calcular works without a pick, from the starting reading: 0 times 1 at 5 %. Zero is a bare
    // "0" in all three units.
    QCOMPARE(results(*w_), (QStringList{"0", "0", "0", kPlusMinus + " 5%"}));
    QVERIFY(control(*w_, "tabla")->isVisible());
}

void BehaviourTest::calculateByKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("focusOnButton");
    QTest::newRow("Alt+C from a list") << int(Qt::Key_C) << int(Qt::AltModifier) << false;
    QTest::newRow("Space on the button") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Return on the button") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // The keypad's Enter is a different key from Return and arrives with the keypad modifier, so
    // it has its own row.
    QTest::newRow("Enter on the button") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
}

void BehaviourTest::calculateByKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, focusOnButton);
    auto* list = control<QComboBox>(*w_, "cmbcolor2");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);  // Blanco: 09 ohms
    // Without the button, the key goes to whatever widget has the focus, as a real key press
    // would; Alt+C must work from there.
    QWidget* target = focusOnButton ? control(*w_, "cmdcalcular") : QApplication::focusWidget();
    if (focusOnButton) {
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    }
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(control(*w_, "tabla")->isVisible());
    QCOMPARE(results(*w_), (QStringList{"9", "0.009", "0.000009", kPlusMinus + " 5%"}));
}

void BehaviourTest::decimalSeparatorOfTheLocale() {
    // The window was already built under the C locale, so the comma below shows that the separator
    // is looked up when the results are written, not when the window is made.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor1"), QStringLiteral("Amarillo"));
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor2"), QStringLiteral("Violeta"));
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor3"), QStringLiteral("Rojo"));
    calculate(*w_);
    // No grouping, even where the locale would group thousands.
    QCOMPARE(results(*w_), (QStringList{"4700", "4,7", "0,0047", kPlusMinus + " 5%"}));
}

void BehaviourTest::picksAfterCalculateLeaveTheTextsAlone() {
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor1"), QStringLiteral("Rojo"));
    calculate(*w_);
    const QStringList first = results(*w_);
    pickWithMouse(control<QComboBox>(*w_, "cmbcolor2"), QStringLiteral("Blanco"));
    pickWithMouse(control<QComboBox>(*w_, "cmbtolerancia"), QStringLiteral("Nada"));
    // The picks have changed the reading, but the texts stay at the 20 ohms of the first Calcular
    // until the button is pressed again.
    QCOMPARE(results(*w_), first);
    QVERIFY(control(*w_, "tabla")->isVisible());
    calculate(*w_);
    // Rojo and Blanco now read as 29, and "Nada" as 20 %.
    QCOMPARE(results(*w_), (QStringList{"29", "0.029", "0.000029", kPlusMinus + " 20%"}));
}

void BehaviourTest::nadaHidesThenDoradoShowsTheBand() {
    auto* tol = control<QComboBox>(*w_, "cmbtolerancia");
    // Going through Plata first gives the band another colour, so the Dorado fill checked at the
    // end has to come from the last pick.
    pickWithMouse(tol, QStringLiteral("Plata"));
    pickWithMouse(tol, QStringLiteral("Nada"));
    QVERIFY(!shown(*w_).visible[3]);
    calculate(*w_);
    QCOMPARE(results(*w_).last(), kPlusMinus + " 20%");
    pickWithMouse(tol, QStringLiteral("Dorado"));
    QVERIFY(shown(*w_).visible[3]);
    QCOMPARE(shown(*w_).fills[3], bandColour("Dorado"));
}

void BehaviourTest::farewellBox() {
    // Must exist before close() is called: the box is modal and is answered while close() is still
    // running, which is why seen() can be checked on the very next line.
    FarewellAnswerer answerer;
    QSignalSpy destroyed(w_.get(), &QObject::destroyed);
    w_->close();
    QCOMPARE(answerer.seen().size(), 1);
    const FarewellAnswerer::Seen& box = answerer.seen().first();
    // The application title, not the title bar text.
    QCOMPARE(box.title, design::text(QStringLiteral("text.application")));
    // Three lines, each ended from the next by a lone carriage return.
    QCOMPARE(box.text, design::lines(QStringLiteral("text.farewell"), QStringLiteral("\r")));
    QCOMPARE(box.textLines, 3);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(box.modal);
    // The close went ahead, and the title bar still reads as before.
    QVERIFY(!w_->isVisible());
    QCOMPARE(w_->windowTitle(), design::text(QStringLiteral("text.title")));
}

void BehaviourTest::farewellOnceWhenClosedTwice() {
    FarewellAnswerer answerer;
    // Proves that the second close was really tried while the box was open; without it the test
    // could pass having closed the window once.
    int closesWhileOpen = 0;
    answerer.whileOpen = [&](QMessageBox*) {
        // A second close request while the box is up, as a double click would make.
        w_->close();
        ++closesWhileOpen;
    };
    w_->close();
    QCOMPARE(closesWhileOpen, 1);
    // One box for two requests: the close made from inside the box must not open another.
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(!w_->isVisible());
}

void BehaviourTest::closeDuringTheAnimation() {
    // A fresh window, closed at once while Efecto still runs and before any pick.
    MainWindow w;
    w.show();
    // Checked right after show(), before events are processed, so that the close below really
    // falls within the animation.
    QVERIFY(!unrollOf(w).isDone());
    FarewellAnswerer answerer;
    w.close();
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY(!w.isVisible());
}

QUEMBAR_WINDOW_TEST_MAIN(BehaviourTest)
#include "behaviour_test.moc"
