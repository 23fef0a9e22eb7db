// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/unroll.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/desktop_facts.h"
#include "ui/layout.h"
#include "ui/twips.h"

// QT_LOGGING_RULES="quembar.unroll.debug=true" tells each transition: what a
// window manager new to the program makes of the opening.
Q_LOGGING_CATEGORY(lcUnroll, "quembar.unroll", QtWarningMsg)

using desktop::kWaits;

namespace unroll {

bool reachedStop(int height, double twipsPerPixel) {
    return height * twipsPerPixel >= kStopHeightTwips;
}

bool unrolled(int outerHeight, const QMargins& frame, double twipsPerPixel) {
    return reachedStop(outerHeight, twipsPerPixel) &&
           (outerHeight - frame.top() - frame.bottom()) * twipsPerPixel >=
               layout::clientHeightNeeded();
}

Outer step(Outer now, double twipsPerPixel) {
    const auto toPixels = [twipsPerPixel](double t) {
        return static_cast<int>(std::lround(t / twipsPerPixel));
    };
    const double alto = now.height * twipsPerPixel + kGrowthTwips;
    const double arriba = now.top * twipsPerPixel - kLiftTwips;
    return {toPixels(arriba), toPixels(alto)};
}

QPoint centredCorner(QSize outer, const QRect& area) {
    int x = area.x() + (area.width() - outer.width()) / 2;
    if (outer.width() > area.width()) x = area.x() + area.width() - outer.width();
    const int y = std::max(area.y(), area.y() + (area.height() - outer.height()) / 2);
    return {x, y};
}

QPoint centredCorner(QSize outer, const QRect& area, QPoint offset) {
    const QPoint centred = centredCorner(outer, area);
    const int x = std::max(
        centred.x(), std::min(centred.x() + offset.x(), area.x() + area.width() - outer.width()));
    const int y = std::max(
        centred.y(), std::min(centred.y() + offset.y(), area.y() + area.height() - outer.height()));
    return {x, y};
}

}  // namespace unroll

namespace {

// The client area never ends shorter than its controls need, in Qt's pixels.
constexpr int kLeastClientHeight =
    (layout::clientHeightNeeded() + twips::kPerPixel - 1) / twips::kPerPixel;

// How long a state waits for its news before it looks once more and goes on
// with what there is; none for those that wait on the user or on Efecto.
int deadlineOf(Unroll::State s) {
    switch (s) {
        case Unroll::State::CatchingUp:
            return kWaits.catchUpMs;
        case Unroll::State::Centring:
        case Unroll::State::Stepping:
        case Unroll::State::Due:
        case Unroll::State::Refitting:
            return kWaits.refusalMs;
        default:
            // AwaitingFrame's starts once the window is first on view.
            return -1;
    }
}

}  // namespace

Unroll::Unroll(QWidget* window) : Unroll(window, Placement::of(window)) {}

Unroll::Unroll(QWidget* window, std::unique_ptr<Placement> placement)
    : QObject(window),
      window_(window),
      efecto_(new QTimer(window)),
      news_(new QTimer(this)),
      deadline_(new QTimer(this)),
      placement_(std::move(placement)) {
    efecto_->setObjectName(QStringLiteral("Efecto"));
    efecto_->setInterval(1);
    efecto_->setTimerType(Qt::PreciseTimer);
    connect(efecto_, &QTimer::timeout, this, &Unroll::tick);
    efecto_->start();

    news_->setSingleShot(true);
    news_->setInterval(0);
    connect(news_, &QTimer::timeout, this, &Unroll::lookAgain);
    deadline_->setSingleShot(true);
    deadline_->setTimerType(Qt::PreciseTimer);
    connect(deadline_, &QTimer::timeout, this, &Unroll::lookAgain);
    // The platform's news is looked at as it comes: the window manager's
    // answer to a step goes in with the X server's record of the resize, and
    // the next step is asked for before Qt draws this one.
    if (placement_) placement_->watch([this] { lookAgain(); });
    window_->installEventFilter(this);
}

Unroll::~Unroll() = default;

bool Unroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && state_ == State::Preparing) {
        // Sent before the window is mapped, with its native window made.
        shown();
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
        if (state_ == State::Paused && window_->windowHandle()->isExposed())
            resume();
        else if (!news_->isActive())
            news_->start();
    }
    return QObject::eventFilter(watched, event);
}

// --- The transitions
// -------------------------------------------------------------------------------

void Unroll::enter(State next) {
    qCDebug(lcUnroll) << state_ << "->" << next << "after" << steps_ << "steps";
    state_ = next;
    const int ms = deadlineOf(next);
    if (ms < 0) {
        inState_.invalidate();
        deadline_->stop();
    } else {
        inState_.start();
        deadline_->start(ms);
    }
}

void Unroll::shown() {
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    handle->installEventFilter(this);
    if (!placement_ || !placement_->unrolls()) {
        openAtWorkingHeight(QMargins());
        return;
    }
    if (placement_->desktopAsksForStillness()) {
        // What the unroll would end at, at once, centred for the frame as
        // far as it is known now.
        openAtWorkingHeight(placement_->frameBeforeShow().value_or(QMargins()));
        return;
    }
    // The strip centred for its outer size: for the real one where the frame
    // is known now, or else for the client area until it is; on the monitor
    // the window opens on (monitors.h).
    const QMargins f = placement_->frameBeforeShow().value_or(QMargins());
    openOnMonitor(f);
    cascadeAfterOthers();
    placement_->placeBeforeShow(centred(placement_->clientSize().grownBy(f)), f);
    tpp_ = placement_->twipsPerPixel();
    // Told once Qt has done with the new screen itself: it writes the size
    // hints anew for its scale as it takes the change on.
    connect(handle, &QWindow::screenChanged, this, &Unroll::screenChanged, Qt::QueuedConnection);
    enter(State::AwaitingFrame);
}

void Unroll::openOnMonitor(const QMargins& frame) {
    const std::vector<monitors::Monitor> all = placement_->monitors();
    // The window at its working height, at each monitor's scale.
    std::vector<QSize> working;
    working.reserve(all.size());
    for (const monitors::Monitor& m : all)
        working.emplace_back(
            static_cast<int>(std::lround(twips::toPixels(layout::kClientWidth) * m.scale)) +
                frame.left() + frame.right(),
            static_cast<int>(std::lround(unroll::kWorkingOuterHeight * m.scale)));
    const int chosen = monitors::toOpenOn(all, working);
    if (chosen < 0) return;
    placement_->useMonitor(chosen);
    area_ = all[static_cast<std::size_t>(chosen)].area;
}

void Unroll::cascadeAfterOthers() {
    // A second instance opened at the centre would hide the first wholly
    // where the first has not been moved: each is put a title bar further.
    const int step =
        static_cast<int>(std::lround(unroll::kCascadeTwips / placement_->twipsPerPixel()));
    const int others = placement_->othersOpen();
    cascade_ = QPoint(step, step) * others;
}

void Unroll::openAtWorkingHeight(const QMargins& frame) {
    // No steps here: the window opens at its working height, fixed, and is
    // placed as a whole, by the program where it can (centred for the frame
    // given, in the platform's pixels), else by the compositor.
    enter(State::Settled);
    efecto_->stop();
    toldDone_ = true;
    if (placement_) openOnMonitor(frame);
    // The frame in Qt's pixels, which the working height is.
    const double toQt = placement_ ? placement_->twipsPerPixel() / twips::kPerPixel : 1.0;
    const auto qt = [toQt](int side) { return static_cast<int>(std::lround(side * toQt)); };
    const QMargins f = placement_ ? QMargins(qt(frame.left()), qt(frame.top()), qt(frame.right()),
                                             qt(frame.bottom()))
                                  : window_->windowHandle()->frameMargins();
    window_->setFixedHeight(
        std::max(unroll::kWorkingOuterHeight - f.top() - f.bottom(), kLeastClientHeight));
    if (placement_) {
        cascadeAfterOthers();
        placement_->placeBeforeShow(centred(placement_->clientSize().grownBy(frame)), frame);
    }
    emit done();
}

void Unroll::catchUp(const Look& now) {
    if (now.frame && placement_->catchUp(now))
        enter(State::CatchingUp);
    else
        centreOrGrow(now);
}

void Unroll::centreOrGrow(const Look& now) {
    area_ = areaOf(now.outer);
    if (!keepsPlace_ && recentres_ < kWaits.mostRecentres) {
        // The strip's real outer size is known only now, with its frame and
        // whatever least size the window manager gives a window: it is
        // centred for it before the first step, again if the window manager
        // changed the size as it moved it. Within a pixel it is centred
        // already: Qt placed it in its own pixels, and the X server's may
        // round the other way.
        const QPoint off = centred(now.outer.size()) - now.outer.topLeft();
        if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1) {
            ++recentres_;
            request(QRect(now.outer.topLeft() + off, now.outer.size()), now, State::Centring);
            return;
        }
    }
    enter(State::Ready);
}

void Unroll::grow(const Look& now) {
    // However the last step was answered, the window never grows past the
    // first height at or over the stop; the first step is always taken.
    if (steps_ > 0 && isUnrolled(now)) {
        finish(now);
        return;
    }
    // Moved to another monitor by the window manager (i3, say, as it puts a
    // window by the pointer): centred there before it grows on.
    if (areaOf(now.outer) != area_) {
        recentres_ = 0;
        centreOrGrow(now);
        if (state_ != State::Ready) return;
    }
    const QRect outer = now.outer;
    const unroll::Outer next =
        unroll::step({outer.y(), outer.height()}, placement_->twipsPerPixel());
    // The title bar stays within reach: the carried rounding never lifts the
    // top above the screen's available area.
    const int top = std::max(next.top, area_.top());
    request(QRect(outer.x(), top, outer.width(), next.height), now, State::Stepping);
}

void Unroll::request(const QRect& outer, const Look& now, State next) {
    request_ = Request{outer, now.outer, {}};
    request_->since.start();
    placement_->request(outer, now);
    enter(next);
}

void Unroll::dropRequest(const Look& now) {
    // What was asked of the old frame or size is moot.
    request_.reset();
    placement_->answered(now);
}

void Unroll::finish(const Look& now) {
    enter(State::Settled);
    efecto_->stop();
    news_->stop();
    placement_->settle(now);
    if (toldDone_) return;
    toldDone_ = true;
    emit done();
}

void Unroll::screenChanged() {
    const double tpp = placement_->twipsPerPixel();
    if (tpp == tpp_) return;
    tpp_ = tpp;
    switch (state_) {
        case State::Ready:
        case State::Stepping:
        case State::Due:
        case State::Refitting:
        case State::Settled:
            break;
        default:
            // The strip has not grown yet: it grows at the new scale.
            return;
    }
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed()) return;
    refits_ = 0;
    refit(placement_->look());
}

void Unroll::refit(const Look& now) {
    // Moved to a monitor of another scale, the window keeps the size it had
    // in device pixels, which holds a part of its controls at a higher scale
    // and a part of the window at a lower one: it is given the size it would
    // have unrolled to there, the first outer height at the stop at the new
    // scale (the frame, which window managers do not scale, is what it is),
    // centred where it now is. One that was still unrolling goes there at once.
    const double tpp = placement_->twipsPerPixel();
    const QMargins f = now.frame.value_or(QMargins());
    const auto pixels = [tpp](double t) { return static_cast<int>(std::lround(t / tpp)); };
    const int client = placement_->reachableClientHeight(
        std::max(static_cast<int>(std::ceil(unroll::kStopHeightTwips / tpp)) - f.top() - f.bottom(),
                 static_cast<int>(std::ceil(layout::clientHeightNeeded() / tpp))));
    const QSize outer(pixels(layout::kClientWidth) + f.left() + f.right(),
                      client + f.top() + f.bottom());
    if (request_) dropRequest(now);
    efecto_->stop();
    area_ = areaOf(now.outer);
    placement_->rescaled();
    request(QRect(centred(outer), outer), now, State::Refitting);
}

void Unroll::managerChanged(const Look& now) {
    // The window manager that was there has gone, or a new one has come:
    // what was known of the frame and of its ways goes with it, and so does
    // the request under way, which it may never answer. A window that had
    // grown, or come to rest, goes to its working size for the frame it has
    // now (desktop_facts.h: KWin restarts itself, openbox --replace).
    qCDebug(lcUnroll) << "a new window manager, or none";
    request_.reset();
    placement_->answered(now);
    keepsPlace_ = false;
    recentres_ = 0;
    refits_ = 0;
    last_ = now;
    if (steps_ == 0 && state_ != State::Settled) {
        enter(State::AwaitingFrame);
        return;
    }
    efecto_->stop();
    enter(State::Rejoining);
    lookAgain();
}

void Unroll::fallDue() {
    // The step under way keeps its request and its deadline.
    qCDebug(lcUnroll) << state_ << "->" << State::Due << "after" << steps_ << "steps";
    state_ = State::Due;
}

void Unroll::pause() {
    // Nothing to unroll while nothing is on view; the next expose resumes.
    pausedIn_ = state_;
    enter(State::Paused);
    efecto_->stop();
}

void Unroll::resume() {
    enter(pausedIn_);
    efecto_->start();
    lookAgain();
}

// --- The news ------------------------------------------------------------------------------------

void Unroll::tick() {
    if (state_ == State::Ready)
        grow(last_);
    else if (state_ == State::Stepping)
        fallDue();
}

void Unroll::lookAgain() {
    switch (state_) {
        case State::Preparing:
        case State::Paused:
            return;
        default:
            break;
    }
    // Opened at its working height where it cannot unroll: nothing to follow.
    if (!placement_ || !placement_->unrolls()) return;
    const QWindow* handle = window_->windowHandle();
    const bool exposed = handle && handle->isExposed();
    if (!exposed && state_ != State::Settled) {
        pause();
        return;
    }
    const Look now = placement_->look();
    if (now.manager != last_.manager) {
        managerChanged(now);
        return;
    }
    if (state_ == State::Settled) {
        // At rest; only a new window manager would make work.
        last_ = now;
        return;
    }
    qCDebug(lcUnroll) << "look in" << state_ << now.outer << now.frame.value_or(QMargins())
                      << (now.frame ? "told" : "untold");
    const bool changedByItself = reframed(now);
    last_ = now;
    if (changedByItself) {
        // The window manager has framed or sized the window anew by itself
        // (a title bar added after reparenting, a least height of its own;
        // desktop_facts.h says which do).
        if (state_ == State::Centring) {
            dropRequest(now);
            centreOrGrow(now);
            return;
        }
        if (state_ == State::Stepping || state_ == State::Due) {
            dropRequest(now);
            enter(State::Ready);
            return;
        }
    }
    switch (state_) {
        case State::AwaitingFrame:
        case State::Rejoining:
            whileAwaitingFrame(now);
            break;
        case State::CatchingUp:
            whileCatchingUp(now);
            break;
        case State::Centring:
            whileCentring(now);
            break;
        case State::Stepping:
        case State::Due:
            whileStepping(now);
            break;
        case State::Refitting:
            whileRefitting(now);
            break;
        default:
            break;
    }
}

bool Unroll::reframed(const Look& now) const {
    // Against the look before, where both know the frame.
    if (!now.frame || !last_.frame) return false;
    const bool growing = state_ == State::Ready || state_ == State::Stepping ||
                         state_ == State::Due || state_ == State::Refitting;
    return *now.frame != *last_.frame || (!growing && now.outer.size() != last_.outer.size());
}

bool Unroll::waitedAtMost(const QElapsedTimer& since, int ms) {
    if (!since.isValid()) return false;
    const qint64 waited = since.elapsed();
    if (waited > ms) return false;
    deadline_->start(static_cast<int>(ms - waited) + 1);
    return true;
}

// workaround: wm-frame-after-map (docs/workarounds.md)
void Unroll::whileAwaitingFrame(const Look& now) {
    if (!now.onView) return;
    if (!inState_.isValid()) inState_.start();
    // A frame not told yet, or a strip above the screen's available area,
    // is a window manager still taking the window on: it gets a while.
    const bool settled = now.frame && now.outer.top() >= areaOf(now.outer).top();
    if (!settled && waitedAtMost(inState_, kWaits.frameAfterMapMs)) return;
    if (state_ == State::Rejoining)
        refit(now);
    else
        catchUp(now);
}

void Unroll::whileCatchingUp(const Look& now) {
    if (!now.caughtUp && waitedAtMost(inState_, kWaits.catchUpMs)) return;
    centreOrGrow(now);
}

void Unroll::whileCentring(const Look& now) {
    if (request_ && !answered(*request_, now)) return;
    request_.reset();
    placement_->answered(now);
    centreOrGrow(now);
}

void Unroll::whileStepping(const Look& now) {
    if (!request_) return;
    const QRect before = request_->from;
    if (!answered(*request_, now)) return;
    request_.reset();
    placement_->answered(now);
    ++steps_;
    // Every step starts from what the window reports, so the rounding to
    // whole pixels is carried on; the test is on the height read back once
    // more, as the platform has it.
    const QRect after = now.outer;
    emit animationStepped(before, after);
    // A window manager that let the window grow no further will not let the
    // next step either.
    if (after.height() <= before.height()) {
        // Its top went up all the same: it ends centred for the height it
        // was let have.
        const QPoint corner = centred(after.size());
        if ((corner - after.topLeft()).manhattanLength() > 1)
            placement_->request(QRect(corner, after.size()), now);
        finish(now);
        return;
    }
    if (isUnrolled(now)) {
        finish(now);
        return;
    }
    if (state_ == State::Due) {
        grow(now);
        return;
    }
    enter(State::Ready);
}

// workaround: wm-late-answer (docs/workarounds.md)
void Unroll::whileRefitting(const Look& now) {
    if (!request_) return;
    const QRect asked = request_->asked;
    if (!answered(*request_, now)) return;
    request_.reset();
    placement_->answered(now);
    // A window manager that takes the window on from another loses what
    // was asked as it came: asked again.
    if (now.outer.height() != asked.height() && refits_ < kWaits.mostRefits) {
        ++refits_;
        refit(now);
        return;
    }
    finish(now);
}

bool Unroll::answered(const Request& r, const Look& now) {
    const QRect& asked = r.asked;
    const bool sized = now.outer.height() == asked.height();
    const bool placed = now.outer.topLeft() == asked.topLeft();
    if (sized && (placed || keepsPlace_)) return true;
    // One that has not answered yet may still move the window; one that has
    // answered with the height alone gets a while to move it all the same.
    const bool declined = sized && now.requestAnswered;
    if (waitedAtMost(r.since, declined ? kWaits.patienceMs : kWaits.refusalMs)) return false;
    // A window manager that keeps a window where it put it.
    if (sized) keepsPlace_ = true;
    return true;
}

QPoint Unroll::centred(QSize outer) const { return unroll::centredCorner(outer, area_, cascade_); }

QRect Unroll::areaOf(const QRect& outer) const {
    const std::vector<monitors::Monitor> all = placement_->monitors();
    const int i = monitors::holding(all, outer.center());
    return i < 0 ? area_ : all[static_cast<std::size_t>(i)].area;
}

bool Unroll::isUnrolled(const Look& now) const {
    return unroll::unrolled(now.outer.height(), now.frame.value_or(QMargins()),
                            placement_->twipsPerPixel());
}
