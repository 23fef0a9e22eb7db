// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The opening animation, on whatever platform the test runs on: offscreen,
// and on a real X server with a window manager, where the frame's size is
// only known once the window manager has taken the window on.

#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <cmath>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"

namespace {

struct Step {
    QRect before;
    QRect after;
};

double centreY(const QRect& r) { return r.y() + r.height() / 2.0; }

// The design's step and stop, and what they come to in whole pixels at 96 dpi.
double twipsPerPixel() { return design::twipsPerPixel(); }
double growthPixels() { return design::number(QStringLiteral("unroll.growth")) / twipsPerPixel(); }
double liftPixels() { return design::number(QStringLiteral("unroll.lift")) / twipsPerPixel(); }
bool atStop(const QRect& outer) {
    return outer.height() * twipsPerPixel() >= design::number(QStringLiteral("unroll.stop"));
}

QList<Step> runAnimation(MainWindow& w) {
    QList<Step> steps;
    QObject::connect(
        &unrollOf(w), &Unroll::animationStepped, &w,
        [&steps](const QRect& before, const QRect& after) { steps.append({before, after}); });
    w.show();
    [&] { QTRY_VERIFY_WITH_TIMEOUT(unrollOf(w).isDone(), 30000); }();
    return steps;
}

}  // namespace

class AnimationTest : public QObject {
    Q_OBJECT

private slots:
    void unrollsInDesignedSteps();
    void stopsForGood();
    void aTallWindowTakesOneStep();
};

void AnimationTest::unrollsInDesignedSteps() {
    MainWindow w;
    const QList<Step> steps = runAnimation(w);
    QVERIFY(!steps.isEmpty());
    const QRect strip = steps.first().before;
    const QMargins frame = w.windowHandle()->frameMargins();

    // The first step already works from the real frame: the strip is the
    // strip's client area plus the title bar and borders the platform draws.
    QCOMPARE(strip.height(),
             design::integer(QStringLiteral("client.strip")) / design::twipsPerPixel() +
                 frame.top() + frame.bottom());
    if (QGuiApplication::platformName() == QLatin1String("xcb")) QVERIFY(frame.top() > 0);

    // ... and centred on the screen for that size.
    const QRect screen = w.screen()->availableGeometry();
    QVERIFY2(qAbs(centreY(strip) - centreY(screen)) <= 1.0,
             qPrintable(QString::number(centreY(strip))));
    QVERIFY(qAbs(strip.center().x() - screen.center().x()) <= 1);

    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const QString where = QStringLiteral("step %1: %2 -> %3")
                                  .arg(i)
                                  .arg(QDebug::toString(s.before), QDebug::toString(s.after));
        // A step's growth and lift are each rounded to whole pixels.
        const int grown = s.after.height() - s.before.height();
        QVERIFY2(grown == std::floor(growthPixels()) || grown == std::ceil(growthPixels()),
                 qPrintable(where));
        const int lifted = s.before.y() - s.after.y();
        QVERIFY2(lifted == std::floor(liftPixels()) || lifted == std::ceil(liftPixels()),
                 qPrintable(where));
        QCOMPARE(s.after.x(), strip.x());
        QCOMPARE(s.after.width(), strip.width());
        // Each step starts where the last one left the window: none is undone
        // by a late answer from the window manager.
        if (i > 0) QVERIFY2(s.before == steps[i - 1].after, qPrintable(where));
    }

    // The window stops at the first height at the stop or past it.
    const Step& last = steps.last();
    QVERIFY(atStop(last.after));
    QVERIFY(!atStop(last.before));
    int expectedSteps = 0;
    for (QRect h = strip; !atStop(h); h.setHeight(h.height() + int(growthPixels())))
        ++expectedSteps;
    QCOMPARE(steps.size(), expectedSteps);

    // The centre stays put but for the rounding each step carries: the height
    // grows by whole pixels while the top rises by half of them rounded up,
    // half a pixel a step.
    const double drift = centreY(last.after) - centreY(strip);
    QVERIFY2(qAbs(drift) <= 0.5 * steps.size() + 1, qPrintable(QString::number(drift)));

    // What the window ends at is what the platform has really given it.
    QTRY_COMPARE(w.frameGeometry(), last.after);
}

void AnimationTest::stopsForGood() {
    MainWindow w;
    runAnimation(w);
    QSignalSpy stepped(&unrollOf(w), &Unroll::animationStepped);
    // Waiting for a signal that must not come: the whole wait has to pass.
    QVERIFY(!stepped.wait(300));
    QVERIFY(!efecto(w)->isActive());
    // Moving the window afterwards starts nothing again.
    w.move(w.pos() + QPoint(0, 10));
    QVERIFY(!stepped.wait(100));
    QVERIFY(!efecto(w)->isActive());
}

void AnimationTest::aTallWindowTakesOneStep() {
    // If the first step already brings the window to the stop, it is the only one.
    MainWindow w;
    w.setFixedHeight(460);
    const QList<Step> steps = runAnimation(w);
    QCOMPARE(steps.size(), 1);
    QVERIFY(atStop(steps.first().after));
}

QUEMBAR_WINDOW_TEST_MAIN(AnimationTest)
#include "animation_test.moc"
