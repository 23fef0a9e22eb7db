// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The opening animation's states, driven by a window manager of the test's
// own: a Placement that keeps the window's geometry itself and answers as the
// kinds of window manager the program meets do (desktop_facts.h), early or
// late, with or without the place asked for, capped, reframing, never
// answering. What is judged is what a person would see of it: the strip
// centred for the frame it ends up with, steps of the design's size, one step
// at a time with the size fixed between them, and the end at the first height
// at the stop, centred; and that the window then rests.

#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <variant>

#include "tests/design.h"
#include "ui/desktop_facts.h"
#include "ui/desktop_motion.h"
#include "ui/placement.h"
#include "ui/unroll.h"

namespace {

// How one fake window manager behaves. Times are from the moment the thing
// becomes possible: the window on view, a request sent.
struct Manager {
    std::optional<QMargins> frameBeforeShow;  // told before the window shows
    QMargins frame{1, 20, 1, 1};              // the frame it draws and, in time, tells
    int tellsFrameAfterMs = 0;                // -1: never tells it
    int answersAfterMs = 0;                   // carries out each request this late
    int movesAfterMs = 0;                     // and one that only moves the window this late
    bool movesWindows = true;                 // false: keeps windows where it put them
    bool saysWhatItDid = true;                // a ConfigureNotify for each request
    bool carriesOutRequests = true;           // false: ignores them altogether
    int tallestOuter = INT_MAX;               // lets the window grow no further
    int leastClient = 0;                      // a least client height, applied on catchUp()
    int reframesAfterSteps = -1;              // a new frame after so many steps
    QMargins reframeTo{1, 30, 1, 1};
    std::optional<QPoint> movesOnMapBy;  // puts a new window elsewhere (i3: by the pointer)
};

const QRect kArea(0, 0, 1920, 1080);
// A second monitor, to the right of the primary.
const QRect kRight(1920, 0, 1920, 1080);
constexpr double kTwipsPerPixel = 15;

class FakePlacement : public Placement {
public:
    explicit FakePlacement(const Manager& m) : m_(m), told_(m_.frameBeforeShow) {}

    struct Record {
        QPoint placedBeforeShow;
        QList<QRect> requests;
        bool hintsOpenAtARequest = false;  // a request came while the last was still open
        bool settled = false;
        int catchUps = 0;
    };
    const Record& record() const { return rec_; }
    QRect outerNow() const { return client_.marginsAdded(m_.frame); }

    void watch(std::function<void()> changed) override { changed_ = std::move(changed); }
    std::optional<QMargins> frameBeforeShow() override { return m_.frameBeforeShow; }
    QSize clientSize() const override { return client_.size(); }

    void placeBeforeShow(QPoint outerCorner, const QMargins& frame) override {
        rec_.placedBeforeShow = outerCorner;
        client_.moveTopLeft(outerCorner + QPoint(frame.left(), frame.top()));
        // On view at once, in a frame that is told in time, or never.
        later(0, [this] {
            onView_ = true;
            if (m_.movesOnMapBy) client_.translate(*m_.movesOnMapBy);
            if (m_.tellsFrameAfterMs >= 0)
                later(m_.tellsFrameAfterMs, [this] { told_ = m_.frame; });
        });
    }

    Look look() override {
        Look l;
        l.frame = told_;
        l.outer = told_ ? client_.marginsAdded(*told_) : client_;
        l.onView = onView_;
        l.caughtUp = caughtUp_;
        l.requestAnswered = answered_;
        return l;
    }

    bool catchUp(const Look&) override {
        ++rec_.catchUps;
        caughtUp_ = false;
        later(1, [this] {
            if (m_.leastClient > client_.height()) client_.setHeight(m_.leastClient);
            caughtUp_ = true;
        });
        return true;
    }

    void request(const QRect& outer, const Look& now) override {
        if (hintsOpen_) rec_.hintsOpenAtARequest = true;
        rec_.requests.append(outer);
        const QMargins f = now.frame.value_or(QMargins());
        const QRect client = outer.marginsRemoved(f);
        hintsOpen_ = client.height() != client_.height();
        answered_ = false;
        if (!m_.carriesOutRequests) return;
        const bool move = client.size() == client_.size();
        later(move ? m_.movesAfterMs : m_.answersAfterMs, [this, client] {
            const int most = m_.tallestOuter - m_.frame.top() - m_.frame.bottom();
            client_.setHeight(std::min(client.height(), most));
            if (m_.movesWindows) client_.moveTopLeft(client.topLeft());
            answered_ = m_.saysWhatItDid;
            if (m_.reframesAfterSteps >= 0 && rec_.requests.size() > m_.reframesAfterSteps &&
                m_.frame != m_.reframeTo) {
                // A new frame about the same client: its outer top moves.
                m_.frame = m_.reframeTo;
                told_ = m_.frame;
            }
        });
    }

    void answered(const Look&) override { hintsOpen_ = false; }
    void settle(const Look&) override {
        rec_.settled = true;
        hintsOpen_ = false;
    }
    std::vector<monitors::Monitor> monitors() const override {
        return {{kArea, kArea, 1.0, true}, {kRight, kRight, 1.0, false}};
    }
    double twipsPerPixel() const override { return kTwipsPerPixel; }

private:
    // Does what a window manager does after a while, then tells it.
    void later(int ms, std::function<void()> what) {
        QTimer::singleShot(ms, &context_, [this, what = std::move(what)] {
            what();
            if (changed_) changed_();
        });
    }

    Manager m_;
    std::optional<QMargins> told_;
    QRect client_{0, 0, 535, 2};
    bool onView_ = false;
    bool caughtUp_ = true;
    bool answered_ = true;
    bool hintsOpen_ = false;
    Record rec_;
    std::function<void()> changed_;
    QObject context_;
};

// A window the fake places; the real one's content is no part of this.
struct Opening {
    explicit Opening(const Manager& m) {
        auto fake = std::make_unique<FakePlacement>(m);
        placement = fake.get();
        unroll = new Unroll(&window, std::move(fake));
        QObject::connect(
            unroll, &Unroll::animationStepped, &window,
            [this](const QRect& before, const QRect& after) { steps.append({before, after}); });
        window.resize(535, 2);
    }
    bool run(int timeoutMs = 20000) {
        window.show();
        return QTest::qWaitFor([this] { return unroll->isDone(); }, timeoutMs);
    }

    QWidget window;
    FakePlacement* placement;
    Unroll* unroll;
    QList<std::pair<QRect, QRect>> steps;
};

double centreY(const QRect& r) { return r.y() + r.height() / 2.0; }
int growthPx() { return qRound(design::number(QStringLiteral("unroll.growth")) / kTwipsPerPixel); }
int liftPx() { return qRound(design::number(QStringLiteral("unroll.lift")) / kTwipsPerPixel); }
bool atStop(int outerHeight) {
    return outerHeight * kTwipsPerPixel >= design::number(QStringLiteral("unroll.stop"));
}

}  // namespace

Q_DECLARE_METATYPE(Manager)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::vector<monitors::Monitor>)

class UnrollMachineTest : public QObject {
    Q_OBJECT

private slots:
    void unrollsCentredUnder_data();
    void unrollsCentredUnder();
    void aCappedWindowEndsWhereItWasStopped();
    void aManagerThatIgnoresEveryRequest();
    void keepsWhereTheManagerPutsIt();
    void opensAtWorkingHeight_data();
    void opensAtWorkingHeight();
    void desktopMotion_data();
    void desktopMotion();
    void pausesWhileNotOnView();
    void followsAMoveToAnotherMonitor();
    void monitorToOpenOn_data();
    void monitorToOpenOn();
    void monitorHolding();
    void stopRule_data();
    void stopRule();
    void centredCorner_data();
    void centredCorner();
};

void UnrollMachineTest::unrollsCentredUnder_data() {
    QTest::addColumn<Manager>("manager");
    // Requests that were no step: moves that centre the strip before the
    // first one, and a step dropped for a new frame.
    QTest::addColumn<int>("unstepped");
    const QMargins f{1, 20, 1, 1};
    Manager early;
    early.frameBeforeShow = f;
    QTest::newRow("tells its frame before the window shows") << early << 0;
    Manager afterMap;
    QTest::newRow("tells its frame once the window is on view") << afterMap << 1;
    Manager late = afterMap;
    late.tellsFrameAfterMs = 150;
    QTest::newRow("tells its frame a while after mapping") << late << 1;
    Manager slow = afterMap;
    slow.movesAfterMs = 400;
    slow.saysWhatItDid = false;
    QTest::newRow("moves the window 400 ms late, saying nothing before") << slow << 1;
    Manager least = early;
    least.leastClient = 80;
    QTest::newRow("a least height of its own, applied as it catches up") << least << 1;
    Manager reframe = early;
    reframe.reframesAfterSteps = 5;
    QTest::newRow("a new frame in the middle of the unroll") << reframe << 1;
    Manager none;
    none.tellsFrameAfterMs = -1;
    none.frame = QMargins();
    QTest::newRow("never tells a frame, draws none") << none << 0;
}

void UnrollMachineTest::unrollsCentredUnder() {
    QFETCH(Manager, manager);
    QFETCH(int, unstepped);
    Opening o(manager);
    QSignalSpy done(o.unroll, &Unroll::done);
    QVERIFY(o.run());
    QCOMPARE(done.count(), 1);
    const auto& rec = o.placement->record();

    // The strip first shows centred for the outer size known before it
    // shows: its real one where the frame is told that early.
    const QMargins before = manager.frameBeforeShow.value_or(QMargins());
    QCOMPARE(rec.placedBeforeShow, unroll::centredCorner(QSize(535, 2).grownBy(before), kArea));
    // Centred again only for the frame told after it showed, once for each
    // new outer size.
    QCOMPARE(rec.requests.size() - o.steps.size(), qsizetype{unstepped});
    QVERIFY(!rec.hintsOpenAtARequest);
    QVERIFY(rec.settled);

    // Steps of the design's size, each from where the last one left it but
    // for a new frame, which is taken as it comes.
    QVERIFY(!o.steps.isEmpty());
    for (qsizetype i = 0; i < o.steps.size(); ++i) {
        const auto& [from, to] = o.steps[i];
        const QString where = QStringLiteral("step %1: %2 -> %3")
                                  .arg(i)
                                  .arg(QDebug::toString(from), QDebug::toString(to));
        QVERIFY2(std::abs(to.height() - from.height() - growthPx()) <= 1, qPrintable(where));
        QVERIFY2(std::abs(from.y() - to.y() - liftPx()) <= 1, qPrintable(where));
        QCOMPARE(to.x(), from.x());
        if (i > 0 && manager.reframesAfterSteps < 0) QCOMPARE(from, o.steps[i - 1].second);
    }
    // The first height at the stop, and not one step more.
    const QRect end = o.placement->outerNow();
    QVERIFY(atStop(end.height()));
    QVERIFY(!atStop(o.steps.last().first.height()));
    // Centred on the area up to the rounding each step carries, half a
    // pixel, and half of what a new frame in the middle of it added.
    const int added = manager.reframesAfterSteps < 0
                          ? 0
                          : manager.reframeTo.top() + manager.reframeTo.bottom() -
                                manager.frame.top() - manager.frame.bottom();
    QVERIFY2(std::abs(centreY(end) - centreY(kArea)) <= 0.5 * o.steps.size() + 1 + added / 2.0,
             qPrintable(QDebug::toString(end)));
    QVERIFY(std::abs(end.center().x() - kArea.center().x()) <= 1);

    // At rest: no further request, and Efecto is off.
    const qsizetype asked = rec.requests.size();
    QTest::qWait(50);
    QCOMPARE(rec.requests.size(), asked);
    QVERIFY(!o.window.findChild<QTimer*>(QStringLiteral("Efecto"))->isActive());
}

void UnrollMachineTest::aCappedWindowEndsWhereItWasStopped() {
    Manager m;
    m.frameBeforeShow = m.frame;
    m.tallestOuter = 300;
    Opening o(m);
    QVERIFY(o.run());
    const QRect end = o.placement->outerNow();
    QCOMPARE(end.height(), 300);
    // The refused step is the last one asked for, and the window ends
    // centred for the height it was let have.
    const auto& rec = o.placement->record();
    QCOMPARE(o.steps.last().second.height(), 300);
    QCOMPARE(rec.requests.last(), QRect(unroll::centredCorner(end.size(), kArea), end.size()));
    QVERIFY(rec.settled);
}

void UnrollMachineTest::aManagerThatIgnoresEveryRequest() {
    // Nothing is carried out or answered: the first step is given the
    // whole wait, then taken as done as far as it went, which is nowhere.
    Manager m;
    m.frameBeforeShow = m.frame;
    m.carriesOutRequests = false;
    Opening o(m);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(o.run());
    QVERIFY(clock.elapsed() >= desktop::kWaits.refusalMs);
    QCOMPARE(o.steps.size(), 1);
    QCOMPARE(o.steps.first().second, o.steps.first().first);
    QVERIFY(o.placement->record().settled);
}

void UnrollMachineTest::keepsWhereTheManagerPutsIt() {
    // A window manager that answers with the height but never the place:
    // after the patience of the first step the window is taken to stay
    // where it is put, and grows on from there without waiting again.
    Manager m;
    m.frameBeforeShow = m.frame;
    m.movesWindows = false;
    Opening o(m);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(o.run());
    QVERIFY(atStop(o.placement->outerNow().height()));
    QVERIFY(o.steps.size() > 30);
    // One patience, not one for each step.
    QVERIFY2(clock.elapsed() < 10 * desktop::kWaits.patienceMs + 1000,
             qPrintable(QString::number(clock.elapsed())));
    for (const auto& [from, to] : o.steps) QCOMPARE(to.topLeft(), from.topLeft());
}

void UnrollMachineTest::opensAtWorkingHeight_data() {
    QTest::addColumn<bool>("unrolls");
    QTest::addColumn<bool>("still");
    QTest::addColumn<int>("clientHeight");
    const int working = unroll::kWorkingOuterHeight;
    // Placed as a whole where no frame can be known.
    QTest::newRow("cannot unroll here") << false << false << working;
    // The frame told before it shows is the unroll's, less: the outer height
    // is the one the unroll ends at.
    QTest::newRow("the desktop asks for no animation") << true << true << working - 21;
}

void UnrollMachineTest::opensAtWorkingHeight() {
    QFETCH(bool, unrolls);
    QFETCH(bool, still);
    QFETCH(int, clientHeight);
    struct Desktop : FakePlacement {
        Desktop(const Manager& m, bool unrolls, bool still)
            : FakePlacement(m), unrolls_(unrolls), still_(still) {}
        bool unrolls() override { return unrolls_; }
        bool desktopAsksForStillness() override { return still_; }
        bool unrolls_, still_;
    };
    Manager m;
    m.frameBeforeShow = m.frame;
    QWidget window;
    window.resize(535, 2);
    auto fake = std::make_unique<Desktop>(m, unrolls, still);
    auto* placement = fake.get();
    auto* u = new Unroll(&window, std::move(fake));
    QSignalSpy stepped(u, &Unroll::animationStepped);
    QSignalSpy done(u, &Unroll::done);
    window.show();
    QVERIFY(u->isDone());
    QCOMPARE(done.count(), 1);
    QCOMPARE(window.height(), clientHeight);
    QVERIFY(placement->record().requests.isEmpty());
    QVERIFY(!window.findChild<QTimer*>(QStringLiteral("Efecto"))->isActive());
    QTest::qWait(50);
    QCOMPARE(stepped.count(), 0);
    QVERIFY(placement->record().requests.isEmpty());
}

void UnrollMachineTest::pausesWhileNotOnView() {
    Manager m;
    m.frameBeforeShow = m.frame;
    m.answersAfterMs = 5;
    Opening o(m);
    o.window.show();
    QTRY_VERIFY(o.steps.size() >= 3);
    // Taken off the screen in the middle: the steps stop, and Efecto with them.
    o.window.hide();
    QTRY_VERIFY(!o.window.findChild<QTimer*>(QStringLiteral("Efecto"))->isActive());
    const qsizetype stepsWhileHidden = o.steps.size();
    QTest::qWait(100);
    QVERIFY(o.steps.size() <= stepsWhileHidden + 1);  // the one under way may end
    QVERIFY(!o.unroll->isDone());
    // Back on view, the unroll resumes from where the window is.
    o.window.show();
    QTRY_VERIFY_WITH_TIMEOUT(o.unroll->isDone(), 20000);
    QVERIFY(atStop(o.placement->outerNow().height()));
}

void UnrollMachineTest::followsAMoveToAnotherMonitor() {
    // Shown centred on the primary, put on the monitor to its right by the
    // window manager as it maps it: the unroll goes on centred there.
    Manager m;
    m.frameBeforeShow = m.frame;
    m.movesOnMapBy = QPoint(1700, 30);
    Opening o(m);
    QVERIFY(o.run());
    QCOMPARE(o.placement->record().placedBeforeShow,
             unroll::centredCorner(QSize(535, 2).grownBy(m.frame), kArea));
    const QRect end = o.placement->outerNow();
    QVERIFY2(kRight.contains(end), qPrintable(QDebug::toString(end)));
    QVERIFY(atStop(end.height()));
    QVERIFY2(std::abs(end.center().x() - kRight.center().x()) <= 1 &&
                 std::abs(centreY(end) - centreY(kRight)) <= 0.5 * o.steps.size() + 1,
             qPrintable(QDebug::toString(end)));
}

void UnrollMachineTest::monitorToOpenOn_data() {
    using monitors::Monitor;
    QTest::addColumn<std::vector<Monitor>>("all");
    QTest::addColumn<int>("chosen");
    const auto monitor = [](QRect r, bool primary) { return Monitor{r, r, 1.0, primary}; };
    const Monitor small = monitor(QRect(0, 0, 320, 240), false);
    const Monitor primary = monitor(QRect(320, 0, 1920, 1080), true);
    const Monitor laptop = monitor(QRect(0, 0, 1366, 768), false);
    const Monitor big = monitor(QRect(320, 0, 3840, 2160), false);
    QTest::newRow("the primary, right of a small one") << std::vector{small, primary} << 1;
    QTest::newRow("the primary, listed first") << std::vector{primary, laptop} << 0;
    QTest::newRow("a primary too small: the largest that holds it")
        << std::vector{monitor(QRect(0, 0, 320, 240), true), laptop, big} << 2;
    QTest::newRow("none holds it: the largest")
        << std::vector{monitor(QRect(0, 0, 320, 240), true),
                       monitor(QRect(320, 0, 400, 300), false)}
        << 1;
    QTest::newRow("no primary: the largest that holds it") << std::vector{laptop, big} << 1;
}

void UnrollMachineTest::monitorToOpenOn() {
    QFETCH(std::vector<monitors::Monitor>, all);
    QFETCH(int, chosen);
    // The window at its working height, 537 by 478 px at a scale of 1.
    QCOMPARE(monitors::toOpenOn(all, std::vector<QSize>(all.size(), QSize(537, 478))), chosen);
}

void UnrollMachineTest::monitorHolding() {
    const std::vector<monitors::Monitor> two{{kArea, kArea, 1.0, true},
                                             {kRight, kRight, 1.0, false}};
    QCOMPARE(monitors::holding(two, QPoint(100, 100)), 0);
    QCOMPARE(monitors::holding(two, QPoint(2000, 100)), 1);
    // Off every monitor: the nearest one.
    QCOMPARE(monitors::holding(two, QPoint(5000, -300)), 1);
    QCOMPARE(monitors::holding(two, QPoint(-50, 2000)), 0);
    QCOMPARE(monitors::holding({}, QPoint()), -1);
}

void UnrollMachineTest::stopRule_data() {
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<bool>("done");
    // The client height "Calcular" needs, its bottom edge, in 96-dpi pixels.
    const QRect calcular = design::rect(QStringLiteral("cmdcalcular"));
    const int needed = (calcular.y() + calcular.height()) / design::twipsPerPixel();
    const QMargins none;
    // The stop is 7000 twips, 466⅔ px at 15 twips a pixel.
    QTest::newRow("below the stop") << 15.0 << 466 << none << false;
    QTest::newRow("the first pixel at the stop") << 15.0 << 467 << none << true;
    QTest::newRow("at the stop, a usual frame") << 15.0 << 467 << QMargins(1, 20, 1, 1) << true;
    // Past the stop, but a frame that counts shadows of its own leaves too
    // little for "Calcular": the window grows on until the client holds it.
    QTest::newRow("at the stop, 32 px of shadow a side")
        << 15.0 << 467 << QMargins(32, 32, 32, 32) << false;
    QTest::newRow("client one pixel short of Calcular")
        << 15.0 << needed + 63 << QMargins(32, 32, 32, 32) << false;
    QTest::newRow("client just holds Calcular")
        << 15.0 << needed + 64 << QMargins(32, 32, 32, 32) << true;
    // At a scale of 2, 7.5 twips a device pixel: 933⅓ px.
    QTest::newRow("scale 2, below") << 7.5 << 933 << none << false;
    QTest::newRow("scale 2, at") << 7.5 << 934 << none << true;
}

void UnrollMachineTest::stopRule() {
    QFETCH(double, twipsPerPixel);
    QFETCH(int, outerHeight);
    QFETCH(QMargins, frame);
    QFETCH(bool, done);
    QCOMPARE(unroll::unrolled(outerHeight, frame, twipsPerPixel), done);
}

void UnrollMachineTest::centredCorner_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("cascade");
    QTest::addColumn<QPoint>("corner");
    const QPoint none;
    QTest::newRow("centred") << QSize(537, 30) << QRect(0, 0, 1920, 1080) << none
                             << QPoint(691, 525);
    QTest::newRow("in an area off the origin")
        << QSize(537, 30) << QRect(1920, 24, 1280, 1000) << none << QPoint(2291, 509);
    // Wider than the area: the right end, with the close button, stays on it.
    QTest::newRow("wider") << QSize(537, 30) << QRect(0, 0, 320, 240) << none << QPoint(-217, 105);
    // Taller: the top, with the title bar, stays on it.
    QTest::newRow("taller") << QSize(537, 470) << QRect(0, 0, 640, 400) << none << QPoint(51, 0);
    // Later instances, a title bar further each, as far as the area goes.
    QTest::newRow("second instance")
        << QSize(537, 30) << QRect(0, 0, 1920, 1080) << QPoint(30, 30) << QPoint(721, 555);
    QTest::newRow("eighth, at the area's end")
        << QSize(537, 470) << QRect(0, 0, 800, 600) << QPoint(210, 210) << QPoint(263, 130);
    QTest::newRow("no room to move")
        << QSize(537, 470) << QRect(0, 0, 537, 470) << QPoint(30, 30) << QPoint(0, 0);
}

void UnrollMachineTest::centredCorner() {
    QFETCH(QSize, outer);
    QFETCH(QRect, area);
    QFETCH(QPoint, cascade);
    QFETCH(QPoint, corner);
    QCOMPARE(unroll::centredCorner(outer, area, cascade), corner);
    if (cascade.isNull()) QCOMPARE(unroll::centredCorner(outer, area), corner);
}

namespace {

// XSETTINGS as a settings daemon writes it: each setting its type, name,
// serial and value, in the byte order given.
QByteArray xsettings(char order,
                     const QList<std::pair<QByteArray, std::variant<int, QByteArray>>>& all) {
    const bool big = order == 1;
    const auto card = [big](QByteArray& out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (big ? bytes - 1 - i : i);
            out.append(static_cast<char>((v >> shift) & 0xff));
        }
    };
    const auto pad = [](QByteArray& out) {
        while (out.size() % 4) out.append('\0');
    };
    QByteArray out;
    out.append(order);
    out.append(3, '\0');
    card(out, 7, 4);
    card(out, static_cast<quint32>(all.size()), 4);
    for (const auto& [name, value] : all) {
        out.append(static_cast<char>(std::holds_alternative<int>(value) ? 0 : 1));
        out.append('\0');
        card(out, static_cast<quint32>(name.size()), 2);
        out.append(name);
        pad(out);
        card(out, 3, 4);
        if (const int* i = std::get_if<int>(&value)) {
            card(out, static_cast<quint32>(*i), 4);
        } else {
            const QByteArray& text = std::get<QByteArray>(value);
            card(out, static_cast<quint32>(text.size()), 4);
            out.append(text);
            pad(out);
        }
    }
    return out;
}

}  // namespace

void UnrollMachineTest::desktopMotion_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<bool>>("animates");
    const QString x = QStringLiteral("xsettings");
    const QString gtk = QStringLiteral("gtk");
    const QString kde = QStringLiteral("kde");
    const QByteArray theme = "Adwaita";
    QTest::newRow("xsettings off, among others, LSB first")
        << x << xsettings(0, {{"Net/ThemeName", theme}, {"Gtk/EnableAnimations", 0}})
        << std::optional<bool>(false);
    QTest::newRow("xsettings off, MSB first")
        << x << xsettings(1, {{"Gtk/CursorThemeSize", 24}, {"Gtk/EnableAnimations", 0}})
        << std::optional<bool>(false);
    QTest::newRow("xsettings on") << x << xsettings(0, {{"Gtk/EnableAnimations", 1}})
                                  << std::optional<bool>(true);
    QTest::newRow("xsettings without it")
        << x << xsettings(0, {{"Net/ThemeName", theme}}) << std::optional<bool>();
    QTest::newRow("xsettings cut short")
        << x << xsettings(0, {{"Net/ThemeName", theme}, {"Gtk/EnableAnimations", 0}}).left(30)
        << std::optional<bool>();
    QTest::newRow("settings.ini false")
        << gtk << QByteArray("[Settings]\ngtk-theme-name=Adwaita\n gtk-enable-animations = false\n")
        << std::optional<bool>(false);
    QTest::newRow("settings.ini 0")
        << gtk << QByteArray("[Settings]\ngtk-enable-animations=0\n") << std::optional<bool>(false);
    QTest::newRow("settings.ini true")
        << gtk << QByteArray("[Settings]\ngtk-enable-animations=true") << std::optional<bool>(true);
    QTest::newRow("settings.ini, another section")
        << gtk << QByteArray("[Other]\ngtk-enable-animations=false\n[Settings]\n")
        << std::optional<bool>();
    QTest::newRow("kdeglobals instant")
        << kde << QByteArray("[General]\nColorScheme=Breeze\n\n[KDE]\nAnimationDurationFactor=0\n")
        << std::optional<bool>(false);
    QTest::newRow("kdeglobals slower")
        << kde << QByteArray("[KDE]\nAnimationDurationFactor=0.5\n") << std::optional<bool>(true);
    QTest::newRow("kdeglobals without it")
        << kde << QByteArray("[KDE]\nSingleClick=false\n") << std::optional<bool>();
}

void UnrollMachineTest::desktopMotion() {
    QFETCH(QString, source);
    QFETCH(QByteArray, text);
    QFETCH(std::optional<bool>, animates);
    // What the source says, and what the program makes of it as the user's
    // file (XSETTINGS is the X server's: desktops.openbox.still_*).
    std::optional<bool> said;
    QString file;
    if (source == QLatin1String("xsettings")) {
        said = motion::fromXSettings(text);
    } else if (source == QLatin1String("gtk")) {
        said = motion::fromGtkSettings(text);
        file = QStringLiteral("gtk-3.0/settings.ini");
    } else {
        said = motion::fromKdeGlobals(text);
        file = QStringLiteral("kdeglobals");
    }
    QCOMPARE(said, animates);
    if (file.isEmpty()) return;
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QFileInfo(file).path()));
    QFile f(home.filePath(file));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    const QByteArray dirsBefore = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    // The system's files say nothing here.
    qputenv("XDG_CONFIG_DIRS", home.filePath(QStringLiteral("none")).toLocal8Bit());
    const bool none = motion::desktopAsksForNone();
    qputenv("XDG_CONFIG_HOME", before);
    qputenv("XDG_CONFIG_DIRS", dirsBefore);
    QCOMPARE(none, animates == false);
}

QTEST_MAIN(UnrollMachineTest)
#include "unroll_machine_test.moc"
