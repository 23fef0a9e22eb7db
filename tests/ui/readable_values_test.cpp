// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every result a reading can produce is seen whole in its box: no digit
// clipped, none scrolled out of view, whatever the decimal separator, the
// screen's scale or the fonts installed (run with QT_SCALE_FACTOR and a
// fontconfig set-up of its own, see CMakeLists.txt).

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/result_box.h"

namespace {

constexpr std::array<const char*, 4> kBoxes{"txtO", "TxtKO", "TxtMO", "TxtTol"};

// Where the box really draws its text: the caret after the last character,
// as the box places it once it has painted, and the first character shown at
// its left edge. setText leaves the caret at the end, which is where a box
// that scrolls would scroll to.
struct Placed {
    qreal start;
    qreal end;
    int firstShown;
};

Placed placed(QLineEdit* box) {
    box->grab();  // a line edit works out its scrolling as it paints
    const QFontMetricsF metrics(box->font(), box);
    // The rectangle a line edit reports for its caret is wider than the
    // caret, on both sides alike.
    const qreal end = box->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
    const QRect contents = box->contentsRect();
    return {end - metrics.horizontalAdvance(box->text()), end,
            box->cursorPositionAt(QPoint(contents.left(), contents.center().y()))};
}

QString whereShown(QLineEdit* box, const Placed& p) {
    return QStringLiteral("%1 shows \"%2\" from x %3 to %4 in %5 px at %6 pt, first shown %7")
        .arg(box->objectName(), box->text())
        .arg(p.start)
        .arg(p.end)
        .arg(box->contentsRect().width())
        .arg(box->font().pointSizeF())
        .arg(p.firstShown);
}

}  // namespace

class ReadableValuesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyReadingShownWhole_data();
    void everyReadingShownWhole();
    void shortTextsKeepTheDesignSize();
    void typedToleranceFitsAndIsOverwritten();
    void copyGivesTheExactText();
    void nothingCoversAValue_data();
    void nothingCoversAValue();
};

void ReadableValuesTest::initTestCase() {
    // The font set this run is meant to have, so that a missing font cannot
    // pass for the fallback silently.
    const QString family = qEnvironmentVariable("QUEMBAR_TEST_FONT_FAMILY");
    if (!family.isEmpty()) {
        MainWindow w;
        QCOMPARE(QFontInfo(control<QLineEdit>(w, "txtO")->font()).family(), family);
    }
}

void ReadableValuesTest::cleanup() { QLocale::setDefault(QLocale::c()); }

void ReadableValuesTest::everyReadingShownWhole_data() {
    QTest::addColumn<QLocale>("locale");
    // The three separators Qt's locales use; the Arabic one is two bytes of
    // UTF-8 and comes from whatever font has the glyph.
    QTest::newRow("point") << QLocale::c();
    QTest::newRow("comma") << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("arabic separator") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

void ReadableValuesTest::everyReadingShownWhole() {
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    MainWindow w;
    QVERIFY(showAtWorkingHeight(w));
    auto* first = control<QComboBox>(w, "cmbcolor1");
    auto* second = control<QComboBox>(w, "cmbcolor2");
    auto* multiplier = control<QComboBox>(w, "cmbcolor3");
    auto* calcular = control(w, "cmdcalcular");

    int checked = 0;
    for (int a = 0; a < 10; ++a) {
        pick(first, a);
        for (int b = 0; b < 10; ++b) {
            pick(second, b);
            for (int m = 0; m < 10; ++m) {
                pick(multiplier, m);
                QTest::mouseClick(calcular, Qt::LeftButton);
                for (const char* name : kBoxes) {
                    auto* box = control<QLineEdit>(w, name);
                    QVERIFY(!box->text().isEmpty());
                    const Placed p = placed(box);
                    const QRect contents = box->contentsRect();
                    const QString where = whereShown(box, p);
                    QVERIFY2(p.firstShown == 0, qPrintable(where));
                    QVERIFY2(p.start >= contents.left() && p.end <= contents.right(),
                             qPrintable(where));
                    // Centred as the design has it, give or take a pixel's rounding.
                    const qreal offCentre = (p.start + p.end) / 2 - contents.center().x() - 0.5;
                    QVERIFY2(qAbs(offCentre) <= 1.5, qPrintable(where));
                    ++checked;
                }
            }
        }
    }
    QCOMPARE(checked, 4000);
}

void ReadableValuesTest::shortTextsKeepTheDesignSize() {
    MainWindow w;
    QVERIFY(showAtWorkingHeight(w));
    auto* multiplier = control<QComboBox>(w, "cmbcolor3");
    auto* txtO = control<ResultBox>(w, "txtO");
    const qreal designSize = txtO->designFont().pointSizeF();
    QCOMPARE(designSize, design::number(QStringLiteral("font.results")));

    // 0 ohms: every box holds a short text, and keeps the design size.
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    for (const char* name : kBoxes)
        QCOMPARE(control<QLineEdit>(w, name)->font().pointSizeF(), designSize);

    // 99 000 000 000 ohms: only what does not fit is drawn smaller, and just
    // enough to fit: it still fills most of its box.
    pick(control<QComboBox>(w, "cmbcolor1"), 9);
    pick(control<QComboBox>(w, "cmbcolor2"), 9);
    pick(multiplier, 9);
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    QCOMPARE(txtO->text(), QStringLiteral("99000000000"));
    QVERIFY(txtO->font().pointSizeF() < designSize);
    const Placed p = placed(txtO);
    // Not more than three quarters: where the font's hinting rounds each
    // digit's advance to whole pixels, the width goes in steps of a pixel
    // a digit, and the next step up may not fit.
    QVERIFY2(p.end - p.start > 0.75 * txtO->contentsRect().width(),
             qPrintable(whereShown(txtO, p)));
    QCOMPARE(control<QLineEdit>(w, "TxtMO")->font().pointSizeF(), designSize);  // "99000"
    QCOMPARE(control<QLineEdit>(w, "TxtTol")->font().pointSizeF(), designSize);

    // Back to a short value, the box returns to the design size.
    pick(multiplier, 0);
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    QCOMPARE(txtO->text(), QStringLiteral("99"));
    QCOMPARE(txtO->font().pointSizeF(), designSize);
}

void ReadableValuesTest::typedToleranceFitsAndIsOverwritten() {
    MainWindow w;
    QVERIFY(showAtWorkingHeight(w));
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    auto* tol = control<QLineEdit>(w, "TxtTol");
    tol->setFocus();
    QTest::keyClick(tol, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tol, QStringLiteral("± 100000%"));
    QCOMPARE(tol->text(), QStringLiteral("± 100000%"));
    const Placed typed = placed(tol);
    QVERIFY2(typed.firstShown == 0 && typed.end <= tol->contentsRect().right(),
             qPrintable(whereShown(tol, typed)));

    // However much is typed, the box keeps the caret in view as any line edit does.
    QTest::keyClicks(tol, QString(40, QLatin1Char('9')));
    tol->grab();
    const QRect caret = tol->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(tol->contentsRect().contains(caret.center()));

    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    QCOMPARE(tol->text(), QStringLiteral("± 5%"));
    QCOMPARE(tol->font().pointSizeF(), design::number(QStringLiteral("font.results")));
    const Placed after = placed(tol);
    QVERIFY2(after.firstShown == 0, qPrintable(whereShown(tol, after)));
}

void ReadableValuesTest::copyGivesTheExactText() {
    MainWindow w;
    QVERIFY(showAtWorkingHeight(w));
    pick(control<QComboBox>(w, "cmbcolor1"), 9);
    pick(control<QComboBox>(w, "cmbcolor2"), 9);
    pick(control<QComboBox>(w, "cmbcolor3"), 9);
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    // The box still takes the focus from the keyboard and selects all of its text.
    auto* txtO = control<QLineEdit>(w, "txtO");
    txtO->setFocus();
    QTRY_VERIFY(txtO->hasFocus());
    QTest::keyClick(txtO, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(txtO->selectedText(), QStringLiteral("99000000000"));
    QTest::keyClick(txtO, Qt::Key_Tab);
    QTRY_VERIFY(control(w, "TxtTol")->hasFocus());
}

void ReadableValuesTest::nothingCoversAValue_data() {
    QTest::addColumn<QList<int>>("rows");  // first, second, multiplier
    QTest::newRow("Blanco, Blanco, Blanco: 99 000 000 000 ohms") << QList<int>{9, 9, 9};
    QTest::newRow("Negro, Cafe, Negro: 0.000001 megaohms") << QList<int>{0, 1, 0};
}

void ReadableValuesTest::nothingCoversAValue() {
    // Every pixel of a value's text is on view in the frame: no unit picture
    // beside a box, nor anything else, lies over a part of it.
    QFETCH(QList<int>, rows);
    MainWindow w;
    QVERIFY(showAtWorkingHeight(w));
    pick(control<QComboBox>(w, "cmbcolor1"), rows[0]);
    pick(control<QComboBox>(w, "cmbcolor2"), rows[1]);
    pick(control<QComboBox>(w, "cmbcolor3"), rows[2]);
    QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
    QWidget* tabla = control(w, "tabla");
    for (const char* name : kBoxes) {
        auto* box = control<QLineEdit>(w, name);
        const QImage alone = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage inFrame =
            tabla->grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(inFrame.size(), alone.size());
        const QRgb ground = box->palette().color(QPalette::Base).rgb();
        int ink = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixel(x, y) == ground) continue;
                ++ink;
                if (inFrame.pixel(x, y) != alone.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("%1: its text is covered at %2,%3")
                                         .arg(QLatin1String(name))
                                         .arg(x)
                                         .arg(y)));
            }
        }
        QVERIFY2(ink > 0, name);
    }
}

QUEMBAR_WINDOW_TEST_MAIN(ReadableValuesTest)
#include "readable_values_test.moc"
