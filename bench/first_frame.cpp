// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into a program beside its own main(), this makes the application
// quit right after the first frame of its first top-level window has been
// painted on screen, and write that moment to standard output as
//
//     first-frame-ns <CLOCK_MONOTONIC in nanoseconds>
//
// The launcher (startup_bench) reads the line and takes the time from exec to
// the first frame; CLOCK_MONOTONIC is the same clock in every process.
//
// Nothing has to be called: Q_COREAPP_STARTUP_FUNCTION hooks the filter in
// when the application object is built, so the program's own main() knows
// nothing of it.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        const QWindow* handle = widget->windowHandle();
        if (!handle || !handle->isExposed()) return false;
        done_ = true;
        // The paint event is sent from inside the backing store's sync, which
        // flushes the painted image to the window right after it; a queued
        // call runs once that has happened.
        QMetaObject::invokeMethod(this, &FirstFrameWatch::finish, Qt::QueuedConnection);
        return false;
    }

private:
    static void finish() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        std::printf("first-frame-ns %lld\n", ns);
        std::fflush(stdout);
        // exit(), not quit(): quit() would first ask every window to close,
        // and the real window answers that with its farewell box.
        QCoreApplication::exit(0);
    }

    bool done_ = false;
};

void installFirstFrameWatch() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameWatch(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameWatch)
