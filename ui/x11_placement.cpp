// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/x11_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <QList>
#include <cmath>

#include "ui/desktop_facts.h"
#include "ui/desktop_motion.h"
#include "ui/twips.h"
#include "ui/x11_window.h"

std::unique_ptr<X11Placement> X11Placement::of(QWidget* window) {
    // The native window now, so that the window manager can be asked for its
    // frame while the rest of the window is built.
    window->winId();
    std::unique_ptr<X11Window> x11 = X11Window::of(window->windowHandle());
    if (!x11) return nullptr;
    // Qt lets the user resize a window whose size it does not fix for good;
    // the window manager is told otherwise, so it draws no resize handle.
    x11->forbidUserResize();
    x11->askFrameExtents();
    return std::unique_ptr<X11Placement>(new X11Placement(window, std::move(x11)));
}

X11Placement::X11Placement(QWidget* window, std::unique_ptr<X11Window> x11)
    : window_(window), x11_(std::move(x11)) {}

X11Placement::~X11Placement() = default;

void X11Placement::watch(std::function<void()> changed) { x11_->watch(std::move(changed)); }

QMargins X11Placement::sane(const QMargins& frame) const {
    return placement::saneFrame(frame, x11_->rootSize());
}

// workaround: wm-no-frame-no-unroll (docs/workarounds.md)
bool X11Placement::unrolls() {
    // XWayland names its outputs after itself, and Qt its screens after them.
    const QScreen* s = window_->screen();
    const bool xwayland = s && s->name().startsWith(QLatin1String("XWAYLAND"));
    return !xwayland || x11_->managerTellsFrame() || x11_->managerSetsFrame();
}

int X11Placement::othersOpen() { return x11_->takeOpenSlot(); }
bool X11Placement::desktopAsksForStillness() { return motion::desktopAsksForNone(); }

std::optional<QMargins> X11Placement::frameBeforeShow() {
    std::optional<QMargins> f = x11_->frameExtents();
    if (!f && x11_->managerTellsFrame())
        f = x11_->awaitFrameExtents(desktop::kWaits.frameBeforeShowMs);
    if (!f) return std::nullopt;
    return sane(*f);
}

// workaround: qt-fractional-size-increments (docs/workarounds.md)
int X11Placement::reachableClientHeight(int height) const {
    // Qt writes the size hints anew as the window takes on a new scale, a
    // moment after the window is told of it, with increments of one logical
    // pixel from the window's base size, in device pixels rounded: a height
    // between two of them is rounded down by the window manager (openbox
    // 3.6 at a scale of 2 made 913 px 912).
    const QWindow* handle = window_->windowHandle();
    const qreal scale = handle ? handle->devicePixelRatio() : 1.0;
    const auto increment = static_cast<int>(std::lround(scale));
    if (increment <= 1) return height;
    const auto base = static_cast<int>(std::lround(window_->baseSize().height() * scale));
    if (height <= base) return base;
    return base + (height - base + increment - 1) / increment * increment;
}

QSize X11Placement::clientSize() const {
    // The size Qt gives the native window as it maps it.
    const QWindow* handle = window_->windowHandle();
    return handle ? window_->size() * handle->devicePixelRatio() : window_->size();
}

// workaround: qt-fractional-size-increments (docs/workarounds.md)
void X11Placement::placeBeforeShow(QPoint outerCorner, const QMargins& f) {
    // Qt 6 (6.4.2 and 6.8.2 checked) gives fractional scales size
    // increments of two device pixels from a base of nought; the window's
    // own size as its base keeps the window manager from rounding the strip
    // as it maps it.
    window_->setBaseSize(window_->size());
    // Placed by its client area, in logical pixels about the screen's own
    // corner, as Qt scales a screen's geometry.
    QWindow* handle = window_->windowHandle();
    const qreal scale = handle->devicePixelRatio();
    const QPoint origin = window_->screen() ? window_->screen()->geometry().topLeft() : QPoint();
    const QPoint client = outerCorner + QPoint(f.left(), f.top());
    window_->setGeometry(
        QRect(origin + (QPointF(client - origin) / scale).toPoint(), window_->size()));
}

// workaround: wm-frame-after-map (docs/workarounds.md)
Placement::Look X11Placement::look() {
    // A new window manager frames the window anew, or none does.
    const int manager = x11_->managerGeneration();
    if (manager != manager_) {
        manager_ = manager;
        framed_ = false;
    }
    // Told by events Qt has read, which are older than what is read now.
    const bool answered = x11_->requestAnswered();
    const bool caughtUp = x11_->pingAnswered();
    const X11Window::Placement now = x11_->placement(!framed_);
    // A window manager that reparents the window may set its extents before
    // the frame holds the window: until it does, what the X server shows is
    // not yet what the window manager will make of it.
    if (!framed_ && now.reparented && !now.parentFrame)
        return {now.client, std::nullopt, false, caughtUp, answered, manager};
    if (now.reparented && now.parentFrame) framed_ = true;
    // The frame is the one the window manager tells, where it says it sets
    // one, reparenting the window or not (KWin 6.7 on Wayland draws its
    // frame outside the X server's view); the ancestor's only where it does
    // not (desktop_facts.h). Once the window is on view, a window manager
    // that says nothing of frames and has not reparented it puts none
    // around it. Extents are told only by a running window manager: one that
    // died leaves its last ones on the window.
    std::optional<QMargins> f = x11_->hasManager() ? now.frame : std::nullopt;
    if (!f && !x11_->managerSetsFrame()) {
        f = now.parentFrame;
        if (!f && !now.reparented) f = QMargins();
    }
    if (!f) return {now.client, std::nullopt, now.viewable, caughtUp, answered, manager};
    return {now.client.marginsAdded(sane(*f)), sane(*f), now.viewable, caughtUp, answered, manager};
}

// workaround: wm-least-height (docs/workarounds.md)
bool X11Placement::catchUp(const Look& now) {
    // A window manager with a least client height of its own applies it at
    // the next change of the hints (desktop_facts.h): changed now, and
    // answered before the first step, the strip takes that height as it is
    // centred, not in the middle of its first step.
    const QRect client = now.outer.marginsRemoved(now.frame.value_or(QMargins()));
    x11_->limitSize(client.width(), client.height(), client.height());
    if (!x11_->hasManager()) return false;
    x11_->pingManager(client.size());
    return true;
}

void X11Placement::request(const QRect& outer, const Look& now) {
    const QMargins f = now.frame.value_or(QMargins());
    // The width stays the one the window was first shown with.
    if (width_ == 0) width_ = std::max(1, outer.width() - f.left() - f.right());
    const int client = std::max(1, outer.height() - f.top() - f.bottom());
    const int has = std::max(1, now.outer.height() - f.top() - f.bottom());
    x11_->configure(outer.topLeft(), f, QSize(width_, client), has);
    open_ = open_ || has != client;
}

// workaround: wm-hints-with-request (docs/workarounds.md)
void X11Placement::answered(const Look& now) {
    if (!open_) return;
    open_ = false;
    // Once the window manager has acted on the request: fixed before, the
    // hints would have it act on them first (x11_window.h).
    const QMargins f = now.frame.value_or(QMargins());
    x11_->limitSize(width_, std::max(1, now.outer.height() - f.top() - f.bottom()),
                    std::max(1, now.outer.height() - f.top() - f.bottom()));
}

// workaround: wm-settle-order (docs/workarounds.md)
void X11Placement::settle(const Look& now) {
    const QMargins f = now.frame.value_or(QMargins());
    const int client = std::max(1, now.outer.height() - f.top() - f.bottom());
    if (width_ == 0) width_ = std::max(1, now.outer.width() - f.left() - f.right());
    // Qt's own limits on the height are opened, so that hints Qt may write
    // later (it does whenever the window is moved or resized through it)
    // cannot put the strip back; the hints written last, the exact ones, are
    // what the window manager keeps. Qt writes the hints at each of the two
    // changes, and a window manager that applies them as they come (xfwm4
    // on a busy machine) resizes the window to what they allow then: the
    // highest height is opened first, so that no write between lets the
    // window have only the strip's.
    x11_->readHints();
    window_->setMaximumHeight(QWIDGETSIZE_MAX);
    window_->setMinimumHeight(0);
    x11_->limitSize(width_, client, client, false);
}

std::vector<monitors::Monitor> X11Placement::monitors() const {
    // Qt scales each screen's geometry about the screen's own corner, by the
    // screen's own factor.
    std::vector<monitors::Monitor> all;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        const qreal scale = s->devicePixelRatio();
        const QPoint origin = s->geometry().topLeft();
        const auto device = [&](const QRect& r) {
            return QRect(origin + (QPointF(r.topLeft() - origin) * scale).toPoint(),
                         (QSizeF(r.size()) * scale).toSize());
        };
        const QRect geometry = device(s->geometry());
        all.push_back({geometry, placement::saneArea(device(s->availableGeometry()), geometry),
                       scale, s == primary});
    }
    if (all.empty()) {
        const QRect root(QPoint(), x11_->rootSize());
        all.push_back({root, root, 1.0, true});
    }
    return all;
}

void X11Placement::useMonitor(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size() || !window_->windowHandle()) return;
    window_->windowHandle()->setScreen(screens[index]);
}

double X11Placement::twipsPerPixel() const {
    // The X server's pixels, which are 15 twips only at a scale of 1.
    const QWindow* handle = window_->windowHandle();
    return handle ? twips::kPerPixel / handle->devicePixelRatio() : twips::kPerPixel;
}
