// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/after_first_frame.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// An event filter of the window, which owns it; it goes once it has called.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::Paint) return false;
        // A paint for grab() or render() is no frame on screen.
        const QWindow* handle = window_.windowHandle();
        if (!handle || !handle->isExposed()) return false;
        window_.removeEventFilter(this);
        // The paint event comes from inside the backing store's sync, which
        // flushes the painted image to the screen right after it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const std::function<void()> then = std::move(then_);
                deleteLater();
                then();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> then_;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> then) {
    new FirstFrame(window, std::move(then));
}
