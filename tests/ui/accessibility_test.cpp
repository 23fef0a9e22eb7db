// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told: every control by name, the bands by place,
// colour and meaning as they change, the pictures by description; the window
// and labels without punctuation that would be read out, the heading by its
// role, the result boxes whole. When it is told is in accessibility_events_test.

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/band.h"

namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = accessible(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget* w) {
    QAccessibleInterface* iface = accessible(w);
    return iface ? iface->text(QAccessible::Description) : QString();
}

QString accessibleText(QWidget* w) {
    QAccessibleTextInterface* text = accessible(w)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { w_.reset(); }
    void controlsAreNamed_data();
    void controlsAreNamed();
    void everyFocusableControlHasAName();
    void bandsSayPlaceColourAndMeaning();
    void bandNamesFollowEveryPick_data();
    void bandNamesFollowEveryPick();
    void picturesAreDescribed();

    // What is said in place of what is shown.
    void windowIsNamedByItsWordsAndDescribedByItsHeading();
    void headingHasTheHeadingRole();
    void labelsAreNamedWithoutColons_data();
    void labelsAreNamedWithoutColons();
    void resultBoxesAreOneRunOfText_data();
    void resultBoxesAreOneRunOfText();
    void toleranceBoxTellsItsTextInWords();
    void toleranceBoxTellsWhatWasTypedAsTyped();
    void farewellIsSaidLineByLine();
    void listsNameAltDownAsTheirKey_data();
    void listsNameAltDownAsTheirKey();
    void anOpenedListsViewportIsAskedQuietly();

private:
    std::unique_ptr<MainWindow> w_;
};

void AccessibilityTest::init() {
    w_ = std::make_unique<MainWindow>();
    w_->show();
    // Active, not only on view: Alt+C is a shortcut of the active window.
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    skipAnimation(*w_);
}

void AccessibilityTest::controlsAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    const auto row = [](const char* name, const char* key) {
        QTest::newRow(name) << QString::fromLatin1(name) << design::text(QString::fromLatin1(key));
    };
    // The lists are named by the labels beside them.
    row("cmbcolor1", "spoken.Label1");
    row("cmbcolor2", "spoken.Label2");
    row("cmbcolor3", "spoken.Label3");
    row("cmbtolerancia", "spoken.Label4");
    // The mnemonic's & is not spoken.
    row("cmdcalcular", "spoken.cmdcalcular");
    // The result boxes carry their unit, which sighted users get from the pictures.
    row("txtO", "spoken.txtO");
    row("TxtKO", "spoken.TxtKO");
    row("TxtMO", "spoken.TxtMO");
    row("TxtTol", "spoken.Label5");
    row("tabla", "text.tabla");
}

void AccessibilityTest::controlsAreNamed() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QWidget* c = w_->findChild<QWidget*>(name);
    QVERIFY(c);
    if (qobject_cast<QComboBox*>(c)) {
        // On Linux a combo box's name is its text; screen readers take the
        // label from the "labelled by" relation, which the buddy label makes.
        QAccessibleInterface* iface = accessible(c);
        QStringList labels;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first(), spoken);
        QCOMPARE(c->accessibleName(), spoken);
    } else {
        QCOMPARE(accessibleName(c), spoken);
    }
}

void AccessibilityTest::everyFocusableControlHasAName() {
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);  // shows the frame's boxes too
    QTRY_VERIFY(control(*w_, "tabla")->isVisible());
    int focusable = 0;
    for (QWidget* c : w_->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w_.get()) || !(c->focusPolicy() & Qt::TabFocus) || c->focusProxy())
            continue;
        // A combo box's own line edit speaks through the combo box.
        if (qobject_cast<QComboBox*>(c->parentWidget())) continue;
        ++focusable;
        QVERIFY2(!accessibleName(c).isEmpty(), qPrintable(c->objectName()));
    }
    QCOMPARE(focusable, 9);  // four lists, the button, four boxes
}

void AccessibilityTest::bandsSayPlaceColourAndMeaning() {
    QCOMPARE(accessibleName(control(*w_, "franjas(0)")),
             QStringLiteral("Primera banda primer d\u00EDgito Negro 0"));
    QCOMPARE(accessibleName(control(*w_, "franjas(1)")),
             QStringLiteral("Segunda banda segundo d\u00EDgito Negro 0"));
    QCOMPARE(accessibleName(control(*w_, "franjas(2)")),
             QStringLiteral("Tercera banda multiplicador Negro por 1"));
    // The list reads "Oro" at first, but the band is Dorado's gold; the
    // tolerance is in words, which a screen reader says at any punctuation level.
    QCOMPARE(accessibleName(control(*w_, "franjas(3)")),
             QStringLiteral("Cuarta banda tolerancia Dorado m\u00E1s o menos 5 por ciento"));
}

void AccessibilityTest::bandNamesFollowEveryPick_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("first red") << "cmbcolor1"
                               << "Rojo"
                               << "franjas(0)"
                               << "Primera banda primer d\u00EDgito Rojo 2";
    QTest::newRow("second white") << "cmbcolor2"
                                  << "Blanco"
                                  << "franjas(1)"
                                  << "Segunda banda segundo d\u00EDgito Blanco 9";
    QTest::newRow("multiplier blue") << "cmbcolor3"
                                     << "Azul"
                                     << "franjas(2)"
                                     << "Tercera banda multiplicador Azul por 1000000";
    QTest::newRow("tolerance silver")
        << "cmbtolerancia"
        << "Plata"
        << "franjas(3)"
        << "Cuarta banda tolerancia Plata m\u00E1s o menos 10 por ciento";
    QTest::newRow("tolerance none")
        << "cmbtolerancia"
        << "Nada"
        << "franjas(3)"
        << "Cuarta banda tolerancia sin banda m\u00E1s o menos 20 por ciento";
}

void AccessibilityTest::bandNamesFollowEveryPick() {
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(QString, band);
    QFETCH(QString, spoken);
    auto* combo = control<QComboBox>(*w_, qPrintable(list));
    combo->setFocus();
    pick(combo, entry);
    QCOMPARE(accessibleName(w_->findChild<QWidget*>(band)), spoken);
}

void AccessibilityTest::picturesAreDescribed() {
    QCOMPARE(accessibleName(control(*w_, "Image1")), QStringLiteral("Dibujo de la resistencia"));
    QVERIFY(!accessibleDescription(control(*w_, "Image1")).isEmpty());
    for (const char* name : {"Image4", "Image2", "Image3"})
        QCOMPARE(accessibleName(control(*w_, name)),
                 design::text(QStringLiteral("spoken.") + QString::fromLatin1(name)));
}

void AccessibilityTest::windowIsNamedByItsWordsAndDescribedByItsHeading() {
    // The title bar keeps its text; a screen reader says its words, not the
    // runs of equals signs, and then what the window is for.
    QCOMPARE(w_->windowTitle(), design::text(QStringLiteral("text.title")));
    QAccessibleInterface* window = accessible(w_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), design::text(QStringLiteral("spoken.title")));
    QCOMPARE(window->text(QAccessible::Description), design::text(QStringLiteral("text.Label6")));
}

void AccessibilityTest::headingHasTheHeadingRole() {
    auto* heading = control<QLabel>(*w_, "Label6");
    QCOMPARE(accessible(heading)->role(), QAccessible::Heading);
    QCOMPARE(accessibleName(heading), heading->text());
    // The other labels stay plain text.
    QCOMPARE(accessible(control(*w_, "Label1"))->role(), QAccessible::StaticText);
}

void AccessibilityTest::labelsAreNamedWithoutColons_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("labelled");
    const auto row = [](const char* tag, const char* label, const char* labelled) {
        const QString name = QString::fromLatin1(label);
        QTest::newRow(tag) << name << design::text(QStringLiteral("text.") + name)
                           << design::text(QStringLiteral("spoken.") + name)
                           << QString::fromLatin1(labelled);
    };
    row("one colon", "Label1", "cmbcolor1");
    row("two colons", "Label3", "cmbcolor3");
    row("the list's tolerance", "Label4", "cmbtolerancia");
    row("the box's tolerance", "Label5", "TxtTol");
}

void AccessibilityTest::labelsAreNamedWithoutColons() {
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QString, labelled);
    auto* l = control<QLabel>(*w_, qPrintable(label));
    QCOMPARE(l->text(), shown);
    QCOMPARE(accessibleName(l), spoken);
    // The control names itself after it through the "labelled by" relation.
    QWidget* target = control(*w_, qPrintable(labelled));
    // (A box in the results frame is labelled by the frame as well.)
    QStringList names;
    for (const auto& [other, relation] : accessible(target)->relations(QAccessible::Label))
        names << other->text(QAccessible::Name);
    QVERIFY2(names.contains(spoken), qPrintable(names.join(QLatin1Char('|'))));
    for (const QString& name : names) QVERIFY2(!name.contains(QLatin1Char(':')), qPrintable(name));
    const auto labelsFor = accessible(l)->relations(QAccessible::Labelled);
    QCOMPARE(labelsFor.size(), 1);
    QCOMPARE(labelsFor.first().first->object(), target);
}

void AccessibilityTest::resultBoxesAreOneRunOfText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");
    // A value of one character is where a run that ends at its offset loses
    // everything; 4700 ohms gives the longer texts.
    QTest::newRow("a single character") << "TxtKO"
                                        << "" << 0 << "0";
    QTest::newRow("kilo-ohms") << "TxtKO"
                               << "cmbcolor1" << 5 << "40";
    QTest::newRow("mega-ohms") << "TxtMO"
                               << "cmbcolor1" << 5 << "0.04";
    QTest::newRow("ohms") << "txtO"
                          << "cmbcolor1" << 5 << "40000";
}

void AccessibilityTest::resultBoxesAreOneRunOfText() {
    QFETCH(QString, box);
    QFETCH(QString, list);
    QFETCH(int, presses);
    QFETCH(QString, shown);
    if (!list.isEmpty()) {
        // Amarillo in the first list, then Naranja (×1000) in the third.
        auto* first = control<QComboBox>(*w_, qPrintable(list));
        first->setFocus();
        for (int i = 0; i < presses; ++i) QTest::keyClick(first, Qt::Key_Down);
        auto* third = control<QComboBox>(*w_, "cmbcolor3");
        third->setFocus();
        for (int i = 0; i < 4; ++i) QTest::keyClick(third, Qt::Key_Down);
    }
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    auto* edit = control<QLineEdit>(*w_, qPrintable(box));
    QTRY_COMPARE(edit->text(), shown);
    QAccessibleTextInterface* text = accessible(edit)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    for (int offset : {0, static_cast<int>(shown.size()) - 1}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, static_cast<int>(shown.size()));
    }
}

void AccessibilityTest::toleranceBoxTellsItsTextInWords() {
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    auto* box = control<QLineEdit>(*w_, "TxtTol");
    QTRY_COMPARE(box->text(), QStringLiteral("\u00B1 5%"));
    const QString words = QStringLiteral("m\u00E1s o menos 5 por ciento");
    QCOMPARE(accessibleText(box), words);
    QAccessibleTextInterface* text = accessible(box)->textInterface();
    // The caret and the selection meet the words at both ends.
    box->setCursorPosition(0);
    QCOMPARE(text->cursorPosition(), 0);
    box->setCursorPosition(static_cast<int>(box->text().size()));
    QCOMPARE(text->cursorPosition(), static_cast<int>(words.size()));
    box->selectAll();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, static_cast<int>(words.size()));
}

void AccessibilityTest::toleranceBoxTellsWhatWasTypedAsTyped() {
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    auto* box = control<QLineEdit>(*w_, "TxtTol");
    QTRY_VERIFY(box->isVisible());
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(box->text(), QStringLiteral("\u00B1 5%0"));
    QCOMPARE(accessibleText(box), box->text());
    // The next calculation writes the box anew, and its words come back.
    QTest::keyClick(w_.get(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(box->text(), QStringLiteral("\u00B1 5%"));
    QCOMPARE(accessibleText(box), QStringLiteral("m\u00E1s o menos 5 por ciento"));
}

void AccessibilityTest::farewellIsSaidLineByLine() {
    FarewellAnswerer answerer;
    QString shown;
    QString spoken;
    answerer.whileOpen = [&](QMessageBox* box) {
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() != box->text()) continue;
            shown = label->text();
            spoken = accessibleName(label);
        }
    };
    w_->close();
    QTRY_COMPARE(answerer.seen().size(), 1);
    // The box shows the lines parted by lone carriage returns; a screen
    // reader says each on a line of its own, with no colon and no full stop
    // the box does not show.
    QCOMPARE(shown, design::lines(QStringLiteral("text.farewell"), QStringLiteral("\r")));
    QCOMPARE(spoken, design::lines(QStringLiteral("spoken.farewell"), QStringLiteral("\n")));
}

void AccessibilityTest::listsNameAltDownAsTheirKey_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Down picks the next entry of a closed list and Alt+Down opens it: a
// screen reader's where-am-I names the key of the action that opens the list
// (AT-SPI's GetKeyBinding, and failing that the accelerator text), in the
// words Qt's catalogue has for keys.
void AccessibilityTest::listsNameAltDownAsTheirKey() {
    QFETCH(QString, name);
    const QKeySequence altDown(QKeyCombination(Qt::AltModifier, Qt::Key_Down));
    const QString spoken = altDown.toString(QKeySequence::NativeText);
    QVERIFY2(spoken != altDown.toString(QKeySequence::PortableText),
             qPrintable(QStringLiteral("the key is named in English: ") + spoken));
    QAccessibleInterface* iface = accessible(control(*w_, qPrintable(name)));
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    const QStringList opening{QAccessibleActionInterface::showMenuAction(),
                              QAccessibleActionInterface::pressAction()};
    for (const QString& action : opening) {
        QVERIFY2(actions->actionNames().contains(action), qPrintable(action));
        QCOMPARE(actions->keyBindingsForAction(action), QStringList{spoken});
    }
    QCOMPARE(iface->text(QAccessible::Accelerator), spoken);
    // And Alt+Down does open it.
    auto* list = control<QComboBox>(*w_, qPrintable(name));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!list->view()->isVisible());
}

// An opened list's viewport is no child of the list's view as Qt's table
// counts them: a client that asks the viewport for its place among them (as
// AT-SPI's GetIndexInParent does) is told none, and nothing is printed.
void AccessibilityTest::anOpenedListsViewportIsAskedQuietly() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("indexOfChild")));
    auto* list = control<QComboBox>(*w_, "cmbtolerancia");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    QAccessibleInterface* viewport = accessible(view->viewport());
    QVERIFY(viewport);
    QAccessibleInterface* parent = viewport->parent();
    QVERIFY(parent);
    QCOMPARE(parent->object(), view);
    QCOMPARE(parent->indexOfChild(viewport), -1);
    // The entries keep their places.
    for (int i = 0; i < parent->childCount(); ++i)
        QCOMPARE(parent->indexOfChild(parent->child(i)), i);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

QUEMBAR_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
