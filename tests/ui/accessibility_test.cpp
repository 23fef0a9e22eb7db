// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told: every control by name, the bands by place,
// colour and meaning as they change, the pictures by description.

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/band.h"

namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Description) : QString();
}

void pick(QComboBox* list, const QString& entry) {
    // Through the keyboard on the closed list: Home, then Down to the entry.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != entry && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), entry);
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

private:
    std::unique_ptr<MainWindow> w_;
};

void AccessibilityTest::init() {
    w_ = std::make_unique<MainWindow>();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    skipAnimation(*w_);
}

void AccessibilityTest::controlsAreNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    // The lists are named by the labels beside them.
    QTest::newRow("cmbcolor1") << "cmbcolor1"
                               << "Primer Valor";
    QTest::newRow("cmbcolor2") << "cmbcolor2"
                               << "Segundo Valor";
    QTest::newRow("cmbcolor3") << "cmbcolor3"
                               << "Tercer Valor";
    QTest::newRow("cmbtolerancia") << "cmbtolerancia"
                                   << "Tolerancia";
    // The mnemonic's & is not spoken.
    QTest::newRow("cmdcalcular") << "cmdcalcular"
                                 << "Calcular";
    // The result boxes carry their unit, which sighted users get from the pictures.
    QTest::newRow("txtO") << "txtO"
                          << "Valor en ohmios";
    QTest::newRow("TxtKO") << "TxtKO"
                           << "Valor en kiloohmios";
    QTest::newRow("TxtMO") << "TxtMO"
                           << "Valor en megaohmios";
    QTest::newRow("TxtTol") << "TxtTol"
                            << "Tolerancia";
    QTest::newRow("tabla") << "tabla"
                           << "Tabla de Resultados";
}

void AccessibilityTest::controlsAreNamed() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QWidget* c = w_->findChild<QWidget*>(name);
    QVERIFY(c);
    if (qobject_cast<QComboBox*>(c)) {
        // On Linux a combo box's name is its text; screen readers take the
        // label from the "labelled by" relation, which the buddy label makes.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
        QStringList labels;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels.size(), 1);
        QVERIFY2(labels.first().startsWith(spoken + QLatin1Char(':')), qPrintable(labels.first()));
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
             QStringLiteral("Primera banda, primer d\u00EDgito: Negro, 0"));
    QCOMPARE(accessibleName(control(*w_, "franjas(1)")),
             QStringLiteral("Segunda banda, segundo d\u00EDgito: Negro, 0"));
    QCOMPARE(accessibleName(control(*w_, "franjas(2)")),
             QStringLiteral("Tercera banda, multiplicador: Negro, por 1"));
    // The list reads "Oro" at first, but the band is Dorado's gold.
    QCOMPARE(accessibleName(control(*w_, "franjas(3)")),
             QStringLiteral("Cuarta banda, tolerancia: Dorado, \u00B1 5%"));
}

void AccessibilityTest::bandNamesFollowEveryPick_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("first red") << "cmbcolor1"
                               << "Rojo"
                               << "franjas(0)"
                               << "Primera banda, primer d\u00EDgito: Rojo, 2";
    QTest::newRow("second white") << "cmbcolor2"
                                  << "Blanco"
                                  << "franjas(1)"
                                  << "Segunda banda, segundo d\u00EDgito: Blanco, 9";
    QTest::newRow("multiplier blue") << "cmbcolor3"
                                     << "Azul"
                                     << "franjas(2)"
                                     << "Tercera banda, multiplicador: Azul, por 1000000";
    QTest::newRow("tolerance silver") << "cmbtolerancia"
                                      << "Plata"
                                      << "franjas(3)"
                                      << "Cuarta banda, tolerancia: Plata, \u00B1 10%";
    QTest::newRow("tolerance none") << "cmbtolerancia"
                                    << "Nada"
                                    << "franjas(3)"
                                    << "Cuarta banda, tolerancia: sin banda, \u00B1 20%";
}

void AccessibilityTest::bandNamesFollowEveryPick() {
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(QString, band);
    QFETCH(QString, spoken);
    pick(control<QComboBox>(*w_, qPrintable(list)), entry);
    QCOMPARE(accessibleName(w_->findChild<QWidget*>(band)), spoken);
}

void AccessibilityTest::picturesAreDescribed() {
    QCOMPARE(accessibleName(control(*w_, "Image1")), QStringLiteral("Dibujo de la resistencia"));
    QVERIFY(!accessibleDescription(control(*w_, "Image1")).isEmpty());
    QCOMPARE(accessibleName(control(*w_, "Image4")), QStringLiteral("ohmios"));
    QCOMPARE(accessibleName(control(*w_, "Image2")), QStringLiteral("kiloohmios"));
    QCOMPARE(accessibleName(control(*w_, "Image3")), QStringLiteral("megaohmios"));
}

QUEMBAR_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
