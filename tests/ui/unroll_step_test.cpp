// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of the opening animation, one step at a time and whole
// unrolls, with no window and no display: what each step asks for, how the
// rounding to the platform's pixels is carried on, and where it stops; and the
// bounds put on what a window manager reports before any of it is used.

#include <QtTest>

#include "ui/placement.h"
#include "ui/unroll.h"

Q_DECLARE_METATYPE(unroll::Outer)

namespace {

struct Unrolled {
    int steps = 0;
    unroll::Outer beforeLast{};
    unroll::Outer last{};
};

// Steps from a start until a step says it is the last, as the timer would.
Unrolled unrollFrom(unroll::Outer start, double twipsPerPixel) {
    Unrolled u;
    u.last = start;
    for (bool done = false; !done && u.steps < 1000; ++u.steps) {
        u.beforeLast = u.last;
        u.last = unroll::step(u.last, twipsPerPixel);
        done = unroll::unrolled(u.last.height, QMargins(), twipsPerPixel);
    }
    return u;
}

}  // namespace

class UnrollStepTest : public QObject {
    Q_OBJECT

private slots:
    void saneFrame_data();
    void saneFrame();
    void saneArea_data();
    void saneArea();
    void oneStep_data() {
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<unroll::Outer>("now");  // top, height
        QTest::addColumn<unroll::Outer>("next");
        QTest::addColumn<bool>("last");
        using O = unroll::Outer;
        // 200 twips are 13⅓ pixels at 15 twips a pixel and 100 are 6⅔: the
        // nearest whole pixels make 13 taller and 7 higher.
        QTest::newRow("scale 1") << 15.0 << O{500, 26} << O{493, 39} << false;
        // At 7.5 twips a pixel (a scale of 2) they are 26⅔ and 13⅓: 27 and 13.
        QTest::newRow("scale 2") << 7.5 << O{1000, 52} << O{987, 79} << false;
        // At 10 (a scale of 1.5) both are whole: 20 and 10.
        QTest::newRow("scale 1.5") << 10.0 << O{700, 39} << O{690, 59} << false;
        // 6995 twips and 200 more is past the stop: the step is not cut back.
        QTest::newRow("the last step") << 1.0 << O{100, 6995} << O{0, 7195} << true;
        // The step that reaches exactly 7000 is the last one too.
        QTest::newRow("to exactly 7000") << 1.0 << O{100, 6800} << O{0, 7000} << true;
        // Above the top of the screen the top goes on rising; nothing clamps it here.
        QTest::newRow("above the screen") << 15.0 << O{3, 26} << O{-4, 39} << false;
    }

    void oneStep() {
        QFETCH(double, twipsPerPixel);
        QFETCH(unroll::Outer, now);
        QFETCH(unroll::Outer, next);
        QFETCH(bool, last);
        QCOMPARE(unroll::step(now, twipsPerPixel), next);
        QCOMPARE(unroll::unrolled(next.height, QMargins(), twipsPerPixel), last);
    }

    void wholeUnroll_data() {
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<int>("startHeight");  // with the top at 10000
        QTest::addColumn<int>("steps");
        QTest::addColumn<unroll::Outer>("end");
        using O = unroll::Outer;
        // A 345-twip title bar and top border and a 45-twip bottom border make a
        // 420-twip strip of a 30-twip client area; without rounding it stops at
        // 7020 after 33 steps, having risen by 3300.
        QTest::newRow("420 twips, no rounding") << 1.0 << 420 << 33 << O{10000 - 3300, 7020};
        // The same strip in 96-dpi pixels: 28 pixels, 13 more a step, 7 higher.
        // The first height of at least 7000 / 15 = 466⅔ is 28 + 34 × 13 = 470.
        QTest::newRow("28 pixels at scale 1") << 15.0 << 28 << 34 << O{10000 - 34 * 7, 470};
        // At a scale of 2 the strip is 56 device pixels, 27 more a step and 13
        // higher; 933⅓ pixels are 7000 twips, and 56 + 33 × 27 = 947.
        QTest::newRow("56 pixels at scale 2") << 7.5 << 56 << 33 << O{10000 - 33 * 13, 947};
        // Already tall enough before the first step: that step is the only one.
        QTest::newRow("tall from the start") << 15.0 << 460 << 1 << O{10000 - 7, 473};
    }

    void wholeUnroll() {
        QFETCH(double, twipsPerPixel);
        QFETCH(int, startHeight);
        QFETCH(int, steps);
        QFETCH(unroll::Outer, end);
        const Unrolled u = unrollFrom({10000, startHeight}, twipsPerPixel);
        QCOMPARE(u.steps, steps);
        QCOMPARE(u.last, end);
        // The first height at or past 7000 twips, and not one step more.
        QVERIFY(unroll::reachedStop(u.last.height, twipsPerPixel));
        if (steps > 1) QVERIFY(!unroll::reachedStop(u.beforeLast.height, twipsPerPixel));
    }
};

void UnrollStepTest::saneFrame_data() {
    QTest::addColumn<QMargins>("told");
    QTest::addColumn<QMargins>("used");
    const QMargins none;
    // On a 1920x1080 screen a side may be at most 108 px.
    QTest::newRow("a usual frame") << QMargins(1, 22, 1, 1) << QMargins(1, 22, 1, 1);
    QTest::newRow("none") << none << none;
    QTest::newRow("2^31 - 1 a side")
        << QMargins(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF) << QMargins(108, 108, 108, 108);
    QTest::newRow("100000 a side")
        << QMargins(100000, 100000, 100000, 100000) << QMargins(108, 108, 108, 108);
    // A CARDINAL of 2^32 - 1 read as a signed number.
    QTest::newRow("negative") << QMargins(-1, -1, 5, -2147483647 - 1) << QMargins(0, 0, 5, 0);
}

void UnrollStepTest::saneFrame() {
    QFETCH(QMargins, told);
    QFETCH(QMargins, used);
    QCOMPARE(placement::saneFrame(told, QSize(1920, 1080)), used);
}

void UnrollStepTest::saneArea_data() {
    QTest::addColumn<QRect>("told");
    QTest::addColumn<QRect>("used");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("less a panel") << QRect(0, 0, 1920, 1050) << QRect(0, 0, 1920, 1050);
    QTest::newRow("empty") << QRect(0, 0, 0, 0) << screen;
    QTest::newRow("off the screen") << QRect(5000, 5000, 100, 100) << screen;
    QTest::newRow("partly off") << QRect(-100, 0, 1000, 2000) << QRect(0, 0, 900, 1080);
}

void UnrollStepTest::saneArea() {
    QFETCH(QRect, told);
    QFETCH(QRect, used);
    QCOMPARE(placement::saneArea(told, QRect(0, 0, 1920, 1080)), used);
}

QTEST_APPLESS_MAIN(UnrollStepTest)
#include "unroll_step_test.moc"
