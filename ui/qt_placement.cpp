// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "ui/twips.h"

namespace {

// Qt applies a move or resize of its own window as it handles the platform's
// answer, or at once, which it tells the widget as an event.
class GeometryWatch : public QObject {
public:
    GeometryWatch(QWidget* window, std::function<void()> changed)
        : window_(window), changed_(std::move(changed)) {
        window_->installEventFilter(this);
    }
    ~GeometryWatch() override { window_->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt may send them from inside request() itself: told once it has
        // returned.
        if (watched == window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> changed_;
};

}  // namespace

QtPlacement::~QtPlacement() = default;

void QtPlacement::watch(std::function<void()> changed) {
    watch_ = std::make_unique<GeometryWatch>(window_, std::move(changed));
}

QMargins QtPlacement::frame() const {
    const QWindow* handle = window_->windowHandle();
    const QScreen* s = window_->screen();
    const QMargins f = handle ? handle->frameMargins() : QMargins();
    return s ? placement::saneFrame(f, s->geometry().size()) : f;
}

std::optional<QMargins> QtPlacement::frameBeforeShow() { return frame(); }

QSize QtPlacement::clientSize() const { return window_->size(); }

void QtPlacement::placeBeforeShow(QPoint outerCorner, const QMargins& f) {
    // Placed by its client area: Qt's frame position would go through the
    // frame it last heard of.
    window_->setGeometry(QRect(outerCorner + QPoint(f.left(), f.top()), window_->size()));
}

Placement::Look QtPlacement::look() {
    const QMargins f = frame();
    return {window_->geometry().marginsAdded(f), f};
}

void QtPlacement::request(const QRect& outer, const Look& now) {
    const QMargins f = now.frame.value_or(QMargins());
    if (!opened_) {
        // No window manager here to tile a window whose size is free: Qt's
        // limits are opened once.
        opened_ = true;
        window_->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    window_->resize(window_->width(), std::max(1, outer.height() - f.top() - f.bottom()));
    window_->move(outer.topLeft());
}

// Each change of Qt's limits costs a platform without a window manager a
// warning; with none to tile the window, they are left open.
void QtPlacement::settle(const Look& /*now*/) {}

std::vector<monitors::Monitor> QtPlacement::monitors() const {
    std::vector<monitors::Monitor> all;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens())
        all.push_back({s->geometry(), placement::saneArea(s->availableGeometry(), s->geometry()),
                       s->devicePixelRatio(), s == primary});
    return all;
}

void QtPlacement::useMonitor(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size() || !window_->windowHandle()) return;
    window_->windowHandle()->setScreen(screens[index]);
}

double QtPlacement::twipsPerPixel() const { return twips::kPerPixel; }
