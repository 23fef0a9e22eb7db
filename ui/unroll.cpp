// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/unroll.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/layout.h"
#include "ui/twips.h"

namespace unroll {

bool reachedStop(int height, double twipsPerPixel) {
    return height * twipsPerPixel >= kStopHeightTwips;
}

Step step(Outer now, double twipsPerPixel) {
    const auto toPixels = [twipsPerPixel](double t) {
        return static_cast<int>(std::lround(t / twipsPerPixel));
    };
    const double alto = now.height * twipsPerPixel + kGrowthTwips;
    const double arriba = now.top * twipsPerPixel - kLiftTwips;
    const Outer next{toPixels(arriba), toPixels(alto)};
    return {next, reachedStop(next.height, twipsPerPixel)};
}

}  // namespace unroll

namespace {

// A window manager that has answered a step that has its height, but not
// its place, keeps the window where it put it; after this long the step is
// taken as done. One that has not answered yet is waited for kRefusalMs.
constexpr qint64 kPatienceMs = 100;
// A window manager that lets the window grow no further may say nothing
// either; after this long a step is taken as done, as far as it went. A
// compositing window manager on a busy machine (KWin drawing with llvmpipe
// under a load of 40 on 15 cores) was seen to take over half a second to
// answer a step it granted, so the wait is three times that.
constexpr qint64 kRefusalMs = 1500;
// How often the strip may be centred again before it grows, for a window
// manager that resizes it as it moves it.
constexpr int kMostRecentres = 3;
// A window manager that has reparented the window but tells no frame yet, or
// has not placed it yet, gets this long from the first look on; then the
// frame is taken to be none, and the place to be the window manager's.
constexpr qint64 kFrameAfterMapMs = 500;

// The client area never ends shorter than its controls need, in Qt's pixels.
constexpr int kLeastClientHeight =
    (layout::clientHeightNeeded() + twips::kPerPixel - 1) / twips::kPerPixel;

// Whether a window of that outer size and frame is done unrolling: at the
// stop height, with a client area that holds every control whole. A frame
// that counts a shadow of its own (weston 14 tells one of 32 px on each side
// as its frame) leaves a window of the stop height too short for
// "Calcular"; such a window grows on.
bool unrolled(const QRect& outer, const std::optional<QMargins>& frame, double twipsPerPixel) {
    const QMargins f = frame.value_or(QMargins());
    return unroll::reachedStop(outer.height(), twipsPerPixel) &&
           (outer.height() - f.top() - f.bottom()) * twipsPerPixel >= layout::clientHeightNeeded();
}

}  // namespace

Unroll::Unroll(QWidget* window)
    : QObject(window),
      window_(window),
      efecto_(new QTimer(window)),
      placement_(Placement::of(window)) {
    efecto_->setObjectName(QStringLiteral("Efecto"));
    efecto_->setInterval(1);
    efecto_->setTimerType(Qt::PreciseTimer);
    connect(efecto_, &QTimer::timeout, this, &Unroll::tick);
    efecto_->start();
    window_->installEventFilter(this);
}

Unroll::~Unroll() = default;

bool Unroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !prepared_) {
        // Sent before the window is mapped, with its native window made.
        prepared_ = true;
        prepareToShow();
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
        if (paused_ && window_->windowHandle()->isExposed()) {
            paused_ = false;
            efecto_->start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void Unroll::prepareToShow() {
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    handle->installEventFilter(this);
    if (!placement_ || !placement_->unrolls()) {
        openAtWorkingHeight();
        return;
    }
    // The strip centred for its outer size: for the real one where the frame
    // is known now, or else for the client area until it is.
    const QMargins f = placement_->frameBeforeShow().value_or(QMargins());
    placement_->placeBeforeShow(centredCorner(placement_->clientSize().grownBy(f)), f);
}

void Unroll::openAtWorkingHeight() {
    // No steps here: the window opens at its working height, fixed, and is
    // placed as a whole, by the program where it can (centred, with no frame
    // known), else by the compositor.
    efecto_->stop();
    done_ = true;
    const QMargins f = placement_ ? QMargins() : window_->windowHandle()->frameMargins();
    window_->setFixedHeight(
        std::max(unroll::kWorkingOuterHeight - f.top() - f.bottom(), kLeastClientHeight));
    if (placement_) placement_->placeBeforeShow(centredCorner(placement_->clientSize()), f);
    emit done();
}

QPoint Unroll::centredCorner(QSize outer) const {
    const QRect area = placement_->availableArea();
    int x = area.x() + (area.width() - outer.width()) / 2;
    // Wider than the screen: the right end, with the close button, stays on it.
    if (outer.width() > area.width()) x = area.x() + area.width() - outer.width();
    const int y = std::max(area.y(), area.y() + (area.height() - outer.height()) / 2);
    return {x, y};
}

bool Unroll::previousStepAnswered(const Placement::Look& now) {
    if (!awaited_) return true;
    const bool sized = now.outer.height() == awaited_->height();
    const bool placed = now.outer.topLeft() == awaited_->topLeft();
    if (sized && (placed || movesIgnored_)) return true;
    // One that has not answered yet may still move the window
    // (x11_placement.h).
    const bool declined = sized && now.requestAnswered;
    if (sinceRequest_.elapsed() <= (declined ? kPatienceMs : kRefusalMs)) return false;
    // A window manager that keeps a window where it put it.
    if (sized) movesIgnored_ = true;
    return true;
}

void Unroll::request(const QRect& outer, const Placement::Look& now) {
    awaited_ = outer;
    sinceRequest_.start();
    placement_->request(outer, now);
}

void Unroll::finish(const Placement::Look& now) {
    done_ = true;
    efecto_->stop();
    placement_->settle(now);
    emit done();
}

void Unroll::tick() {
    if (done_) return;
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed() || !placement_) {
        // Nothing to unroll while nothing is on view; the first expose, or
        // the next, starts the timer again.
        paused_ = true;
        efecto_->stop();
        return;
    }
    const Placement::Look now = placement_->look();
    // Nothing to read yet of what the window manager made of the window.
    if (!now.onView || !now.caughtUp) return;
    if (now.frame && lastFrame_ &&
        (*now.frame != *lastFrame_ || (!growing_ && now.outer.size() != lastSize_))) {
        // The window manager has framed or sized the window anew by itself
        // (a title bar added after reparenting, a least height of its own;
        // x11_placement.h says which do): what was asked of the old one is
        // moot, and the strip is centred again for the new one.
        awaited_.reset();
        placement_->answered(now);
        before_ = QRect();
    }
    if (now.frame) {
        lastFrame_ = now.frame;
        lastSize_ = now.outer.size();
    }
    if (awaited_) {
        if (!previousStepAnswered(now)) return;
        awaited_.reset();
        placement_->answered(now);
        if (before_.isValid()) {
            // Every step starts from what the window reports, so the rounding
            // to whole pixels is carried on; the test is on the height read
            // back once more, as the platform has it.
            const QRect after = now.outer;
            emit animationStepped(before_, after);
            // A window manager that let the window grow no further will not
            // let the next step either.
            const bool refused = after.height() <= before_.height();
            before_ = QRect();
            if (refused) {
                // Its top went up all the same: it ends centred for the
                // height it was let have.
                const QPoint corner = centredCorner(after.size());
                if ((corner - after.topLeft()).manhattanLength() > 1)
                    placement_->request(QRect(corner, after.size()), now);
            }
            if (refused || unrolled(after, now.frame, placement_->twipsPerPixel())) {
                finish(now);
                return;
            }
        }
    }
    // Before the first step, a frame not told yet, or a strip above the
    // screen's available area, is a window manager still taking the window
    // on (x11_placement.h): it gets a while.
    const bool settling =
        !now.frame || (!growing_ && now.outer.top() < placement_->availableArea().top());
    if (settling) {
        if (!sinceFirstLook_.isValid()) sinceFirstLook_.start();
        if (sinceFirstLook_.elapsed() <= kFrameAfterMapMs) return;
    }
    const QRect outer = now.outer;
    if (!growing_ && !movesIgnored_ && recentres_ < kMostRecentres) {
        // The strip's real outer size is known only now, with its frame and
        // whatever least size the window manager gives a window:
        // it is centred for it before the first step, again if the window
        // manager changed the size as it moved it.
        // Within a pixel it is centred already: Qt placed it in its own
        // pixels, and the X server's may round the other way.
        const QPoint off = centredCorner(outer.size()) - outer.topLeft();
        if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1) {
            ++recentres_;
            request(QRect(outer.topLeft() + off, outer.size()), now);
            return;
        }
    }
    // However the last step was answered, the window never grows past the
    // first height at or over the stop.
    if (growing_ && unrolled(outer, now.frame, placement_->twipsPerPixel())) {
        finish(now);
        return;
    }
    growing_ = true;
    const unroll::Step s = unroll::step({outer.y(), outer.height()}, placement_->twipsPerPixel());
    // The title bar stays within reach: the carried rounding never lifts the
    // top above the screen's available area.
    const int top = std::max(s.next.top, placement_->availableArea().top());
    before_ = outer;
    request(QRect(outer.x(), top, outer.width(), s.next.height), now);
}
