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

#include "ui/twips.h"
#include "ui/x11_window.h"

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

// How long the window manager may take to tell its frame before the window
// is shown. openbox and mutter answer within a few milliseconds; a machine
// under load may keep them a good deal longer, and a strip shown before the
// answer would have to be moved once it came.
constexpr int kFrameAnswerMs = 1000;
// A window manager that tells its frame only once the window is mapped gets
// this long after the window is first on view; then the frame is taken to be
// none.
constexpr qint64 kFrameAfterMapMs = 500;
// A window manager that changes nothing may also report nothing; after this
// long a step is taken as done, as far as it went.
constexpr qint64 kPatienceMs = 100;

// What the window manager may let the client area be while it unrolls.
constexpr int kLargestHeight = 32767;

// The first whole pixel at or past the stop height, in Qt's pixels.
constexpr int kWorkingOuterHeight =
    (static_cast<int>(unroll::kStopHeightTwips) + twips::kPerPixel - 1) / twips::kPerPixel;

}  // namespace

Unroll::Unroll(QWidget* window) : QObject(window), window_(window), efecto_(new QTimer(window)) {
    efecto_->setObjectName(QStringLiteral("Efecto"));
    efecto_->setInterval(1);
    efecto_->setTimerType(Qt::PreciseTimer);
    connect(efecto_, &QTimer::timeout, this, &Unroll::tick);
    efecto_->start();
    window_->installEventFilter(this);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The native window now, so that the window manager can be asked for
        // its frame while the rest of the window is built: the answer then
        // costs the start no wait of its own.
        window_->winId();
        x11_ = X11Window::of(window_->windowHandle());
        if (x11_) {
            // Qt lets the user resize a window whose height must stay free to
            // unroll; the window manager is told otherwise, so it draws no
            // resize handle either, which would come and go.
            x11_->forbidUserResize();
            x11_->askFrameExtents();
        }
    }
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
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        openAtWorkingHeight();
        return;
    }
    std::optional<QMargins> frameSeen;
    QSize client = window_->size();
    if (x11_) {
        // The height must be free to grow; the window manager keeps the user
        // from resizing it all the same (see the constructor). Done before the
        // window is mapped, so that the window manager first sees it as it stays.
        window_->setMaximumHeight(QWIDGETSIZE_MAX);
        relaxed_ = true;
        // Asked while the window was built, the window manager has mostly
        // answered by now, and one round trip reads the answer.
        frameSeen = x11_->frameExtents();
        // The size Qt gives the native window as it maps it, in the X
        // server's pixels; until then the server may still have another.
        client = window_->size() * handle->devicePixelRatio();
        frameAsked_ = true;
        if (!frameSeen) {
            if (!x11_->hasManager()) {
                frameAsked_ = false;
                frameSeen = QMargins();  // the X server alone: no frame at all
            } else if (x11_->managerTellsFrame()) {
                frameSeen = x11_->awaitFrameExtents(kFrameAnswerMs);
            } else {
                openAtWorkingHeight();
                return;
            }
        }
    }
    // The strip centred for its outer size: for the real one where the frame
    // is known now, or else for the client area until it is.
    if (!x11_) frameSeen = handle->frameMargins();  // Qt's platforms know theirs at once
    const QMargins f = frameSeen.value_or(QMargins());
    const QPoint corner = centredCorner(client.grownBy(f));
    centred_ = frameSeen.has_value();
    const qreal scale = x11_ ? handle->devicePixelRatio() : 1.0;
    const QPoint origin = window_->screen() ? window_->screen()->geometry().topLeft() : QPoint();
    // Placed by its client area, not its frame: Qt would turn a frame's
    // position into the client's by the frame it last heard of, which need
    // not be the one just told.
    const QPoint clientCorner = corner + QPoint(f.left(), f.top());
    window_->setGeometry(
        QRect(origin + (QPointF(clientCorner - origin) / scale).toPoint(), window_->size()));
}

void Unroll::openAtWorkingHeight() {
    // No steps here: the window opens at its working height, fixed, and is
    // placed as a whole; with no frame known it is taken to be the client's.
    efecto_->stop();
    done_ = true;
    const QMargins f = x11_ ? QMargins() : window_->windowHandle()->frameMargins();
    window_->setFixedHeight(kWorkingOuterHeight - f.top() - f.bottom());
    if (x11_) {
        const QRect area = window_->screen()->availableGeometry();
        const QSize outer = window_->size();
        window_->setGeometry(
            QRect(QPoint(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                         area.y() + std::max(0, (area.height() - outer.height()) / 2)),
                  outer));
    }
    emit done();
}

double Unroll::twipsPerPixel() const {
    // On X11 the X server's pixels, which are 15 twips only at a scale of 1.
    const QWindow* handle = window_->windowHandle();
    return x11_ && handle ? twips::kPerPixel / handle->devicePixelRatio() : twips::kPerPixel;
}

Unroll::Look Unroll::look() {
    if (!x11_) return {window_->frameGeometry(), window_->windowHandle()->frameMargins(), true};
    const X11Window::Placement now = x11_->placement();
    const QMargins frame = now.frame.value_or(QMargins());
    return {now.client.marginsAdded(frame), frame, now.frame.has_value()};
}

QRect Unroll::availableArea() const {
    const QScreen* s = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect area = s->availableGeometry();
    if (!x11_) return area;
    // Qt scales a screen's geometry about the screen's own corner.
    const qreal scale = window_->windowHandle()->devicePixelRatio();
    const QPoint origin = s->geometry().topLeft();
    return QRect(origin + (QPointF(area.topLeft() - origin) * scale).toPoint(),
                 (QSizeF(area.size()) * scale).toSize());
}

QPoint Unroll::centredCorner(QSize outer) const {
    const QRect area = availableArea();
    int x = area.x() + (area.width() - outer.width()) / 2;
    // Wider than the screen: the right end, with the close button, stays on it.
    if (outer.width() > area.width()) x = area.x() + area.width() - outer.width();
    const int y = std::max(area.y(), area.y() + (area.height() - outer.height()) / 2);
    return {x, y};
}

bool Unroll::frameKnown(const Look& now) {
    if (!x11_) return true;  // Qt's platforms without a window manager to ask
    if (!frameAsked_) return true;
    if (now.frameSeen) return true;
    if (!sinceExposed_.isValid()) sinceExposed_.start();
    return sinceExposed_.elapsed() > kFrameAfterMapMs;
}

bool Unroll::previousStepAnswered(const Look& now) {
    if (!awaited_) return true;
    const bool sized = now.outer.height() == awaited_->height();
    const bool placed = now.outer.topLeft() == awaited_->topLeft();
    if (sized && (placed || movesIgnored_)) return true;
    if (sinceRequest_.elapsed() <= kPatienceMs) return false;
    // A window manager that keeps a window where it put it.
    if (sized) movesIgnored_ = true;
    return true;
}

void Unroll::request(const QRect& outer, const Look& now) {
    awaited_ = outer;
    sinceRequest_.start();
    const QMargins& f = now.frame;
    if (!relaxed_) {
        // The height is free while the window unrolls; each step sets it.
        relaxed_ = true;
        window_->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (x11_ && width_ == 0) {
        // The width stays the one the window was first shown with, which at
        // a fractional scale Qt's own hints may miss by a pixel.
        width_ = now.outer.width() - f.left() - f.right();
        x11_->limitSize(width_, 1, kLargestHeight);
    }
    if (x11_) {
        // One request: the new top and height, in the X server's pixels.
        x11_->configure(outer.topLeft(), f, QSize(width_, outer.height() - f.top() - f.bottom()));
    } else {
        window_->resize(window_->width(), outer.height() - f.top() - f.bottom());
        window_->move(outer.topLeft());
    }
}

void Unroll::finish() {
    done_ = true;
    efecto_->stop();
    if (x11_) {
        const QRect client = x11_->placement().client;
        x11_->limitSize(width_, client.height(), client.height());
    }
    emit done();
}

void Unroll::tick() {
    if (done_) return;
    const QWindow* handle = window_->windowHandle();
    if (!handle || !handle->isExposed()) {
        // Nothing to unroll while nothing is on view; the first expose, or
        // the next, starts the timer again.
        sinceExposed_.invalidate();
        paused_ = true;
        efecto_->stop();
        return;
    }
    const Look now = look();
    if (awaited_) {
        if (!previousStepAnswered(now)) return;
        awaited_.reset();
        if (before_.isValid()) {
            // Every step starts from what the window reports, so the rounding
            // to whole pixels is carried on; the test is on the height read
            // back once more, as the platform has it.
            const QRect after = now.outer;
            emit animationStepped(before_, after);
            before_ = QRect();
            if (unroll::reachedStop(after.height(), twipsPerPixel())) {
                finish();
                return;
            }
        }
    }
    if (x11_) x11_->forgetRequest();
    if (!frameKnown(now)) return;

    const QRect outer = now.outer;
    if (!centred_) {
        // The frame is known only now: the strip is centred for its real size
        // before the first step.
        centred_ = true;
        const QPoint corner = centredCorner(outer.size());
        if (corner != outer.topLeft()) {
            request(QRect(corner, outer.size()), now);
            return;
        }
    }
    const unroll::Step s = unroll::step({outer.y(), outer.height()}, twipsPerPixel());
    // The title bar stays within reach: the carried rounding never lifts the
    // top above the screen's available area.
    const int top = std::max(s.next.top, availableArea().top());
    before_ = outer;
    request(QRect(outer.x(), top, outer.width(), s.next.height), now);
}
