// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal separator comes from the user's locale as the environment
// gives it (LC_ALL, LC_NUMERIC, LANG), read when the application starts.

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "tests/ui/window_fixture.h"

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void separatorFromTheEnvironment();
};

void LocaleTest::separatorFromTheEnvironment() {
    const QByteArray wanted = qgetenv("QUEMBAR_TEST_SEPARATOR");
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    skipAnimation(w);
    for (const char* name : {"cmbcolor1", "cmbcolor2", "cmbcolor3"}) {
        auto* list = control<QComboBox>(w, name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // Negro, Café, Rojo, ... one step each
    }
    QTest::keyClick(control<QComboBox>(w, "cmbcolor1"), Qt::Key_Down);  // Café: 10 × 1
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(control(w, "tabla")->isVisible());
    QCOMPARE(control<QLineEdit>(w, "txtO")->text(), QStringLiteral("10"));
    QCOMPARE(control<QLineEdit>(w, "TxtKO")->text(),
             QStringLiteral("0%1").arg(QString::fromUtf8(wanted)) + QStringLiteral("01"));
}

QUEMBAR_WINDOW_TEST_MAIN(LocaleTest)
#include "locale_test.moc"
