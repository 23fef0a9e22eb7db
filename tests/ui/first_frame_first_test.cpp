// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the program builds it: what its first frame does not show
// (the results frame, and the heading's fit to its text) done after that
// frame, or sooner where Calcular or a screen reader needs it. However it
// comes, it is what a window built whole has: the same widgets in the same
// places, fonts, colours and names, the same Tab order, and the same
// accessibility tree.

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"

namespace {

using Build = MainWindow::Build;

QGroupBox* resultsFrameOf(const MainWindow& w) {
    return w.findChild<QGroupBox*>(QStringLiteral("tabla"));
}

// The heading, and every widget of the frame, the frame first, as a user
// and the tests see them.
QStringList describeDeferred(const MainWindow& w) {
    QStringList out;
    QGroupBox* frame = resultsFrameOf(w);
    if (!frame) return out;
    QList<QWidget*> widgets{control(w, "Label6"), frame};
    widgets += frame->findChildren<QWidget*>();
    for (const QWidget* c : std::as_const(widgets)) {
        const QPalette& p = c->palette();
        out << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8pt hidden=%9 '%10' '%11' %12/%13/%14 '%15'")
                   .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName())
                   .arg(c->x())
                   .arg(c->y())
                   .arg(c->width())
                   .arg(c->height())
                   .arg(c->font().family())
                   .arg(c->font().pointSizeF())
                   .arg(c->isHidden())
                   .arg(c->accessibleName(), c->accessibleDescription(),
                        p.color(QPalette::Window).name(), p.color(QPalette::Base).name(),
                        p.color(QPalette::Text).name(), c->styleSheet());
    }
    return out;
}

// The focus chain's widgets that take the focus by Tab, from the first list on.
QStringList tabOrder(const MainWindow& w) {
    QStringList out;
    QWidget* first = control(w, "cmbcolor1");
    QWidget* c = first;
    do {
        if (c->focusPolicy() & Qt::TabFocus) out << c->objectName();
        c = c->nextInFocusChain();
    } while (c && c != first && out.size() < 100);
    return out;
}

// The accessibility tree below the window: each object's role and name.
void describeTree(QAccessibleInterface* iface, int depth, QStringList& out) {
    if (!iface || depth > 8) return;
    out << QStringLiteral("%1%2 '%3'")
               .arg(QString(depth, QLatin1Char(' ')))
               .arg(iface->role())
               .arg(iface->text(QAccessible::Name));
    for (int i = 0; i < iface->childCount(); ++i) describeTree(iface->child(i), depth + 1, out);
}

QStringList accessibilityTree(MainWindow& w) {
    QStringList out;
    describeTree(QAccessible::queryAccessibleInterface(&w), 0, out);
    return out;
}

}  // namespace

class FirstFrameFirstTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void afterTheFirstFrameItIsTheWholeWindow();
    void calculateBeforeTheFirstFrameShowsTheResults();
    void aScreenReaderFindsTheWholeTree();
};

void FirstFrameFirstTest::cleanup() { QAccessible::setActive(false); }

void FirstFrameFirstTest::afterTheFirstFrameItIsTheWholeWindow() {
    MainWindow whole;
    QVERIFY(resultsFrameOf(whole));

    MainWindow deferred(Build::FirstFrameFirst);
    // Nothing the window's first frame waits for.
    QVERIFY(!resultsFrameOf(deferred));
    deferred.show();
    QVERIFY(QTest::qWaitForWindowExposed(&deferred));
    QTRY_VERIFY(resultsFrameOf(deferred));

    // Once Qt has polished the new widgets, as it had polished the others.
    QTRY_COMPARE(describeDeferred(deferred), describeDeferred(whole));
    QCOMPARE(tabOrder(deferred), tabOrder(whole));
    // The frame lies above every other control, as in the design.
    QCOMPARE(deferred.children().last(), resultsFrameOf(deferred));
}

void FirstFrameFirstTest::calculateBeforeTheFirstFrameShowsTheResults() {
    MainWindow deferred(Build::FirstFrameFirst);
    static_cast<QPushButton*>(control(deferred, "cmdcalcular"))->click();
    QVERIFY(resultsFrameOf(deferred));
    QVERIFY(!resultsFrameOf(deferred)->isHidden());
    QVERIFY(!control<QLineEdit>(deferred, "txtO")->text().isEmpty());
    QVERIFY(!control<QLineEdit>(deferred, "TxtTol")->text().isEmpty());
}

void FirstFrameFirstTest::aScreenReaderFindsTheWholeTree() {
    MainWindow whole;
    MainWindow deferred(Build::FirstFrameFirst);
    QVERIFY(!resultsFrameOf(deferred));
    // Qt's accessibility coming on, as it does once a screen reader listens.
    QAccessible::setActive(true);
    // At once: the screen reader may ask before the event loop runs again.
    QVERIFY(resultsFrameOf(deferred));
    const QStringList tree = accessibilityTree(deferred);
    QCOMPARE(tree, accessibilityTree(whole));
    for (const char* name : {"spoken.txtO", "spoken.TxtKO", "spoken.TxtMO", "text.tabla"}) {
        const QString spoken = design::text(QString::fromLatin1(name));
        QVERIFY2(!tree.filter(QStringLiteral(" '%1'").arg(spoken)).isEmpty(), name);
    }
}

QUEMBAR_WINDOW_TEST_MAIN(FirstFrameFirstTest)
#include "first_frame_first_test.moc"
