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
// Before it come the moments the start passed on its way, one line each,
//
//     mark-ns <name> <CLOCK_MONOTONIC in nanoseconds>
//
// seen from outside the program's code, by what Qt and the X server deliver,
// so that the floor and the program are marked at the same places and the
// program itself records nothing:
//
//     loaded    this file's static initialisation: the libraries are loaded
//               and relocated, main() is about to run
//     app       the first widget is made: QApplication is built, and
//               whatever main() does before its window
//     built     the first Polish of a top-level widget: its constructor is
//               done and show() has begun
//     shown     its QShowEvent: polished and laid out; the program's own
//               handlers of it run next (the frame asked of the window
//               manager, the placement)
//     mapping   its native window's QShowEvent: Qt asks the X server to map
//               it right after
//     mapped    the X server's MapNotify for it: the window manager has
//               taken the window on and mapped it
//
// Nothing has to be called: Q_COREAPP_STARTUP_FUNCTION hooks the filters in
// when the application object is built, so the program's own main() knows
// nothing of it.

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <ctime>

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

enum Mark { kLoaded, kApp, kBuilt, kShown, kMapping, kMapped, kMarks };
constexpr std::array<const char*, kMarks> kMarkNames{"loaded", "app",     "built",
                                                     "shown",  "mapping", "mapped"};
std::array<long long, kMarks> marks{};

void mark(Mark m) {
    if (marks[m] == 0) marks[m] = nowNs();
}

// Static initialisation runs once every library is loaded, just before main().
[[maybe_unused]] const bool loadedMarked = [] {
    mark(kLoaded);
    return true;
}();

// The MapNotify of a top-level window of the application.
class MapWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (marks[kMapped] != 0 || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) return false;
        const xcb_window_t mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() && window->winId() == mapped) mark(kMapped);
        }
        return false;
    }
};

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_) return false;
        switch (event->type()) {
            case QEvent::Create:
                if (watched->isWidgetType()) mark(kApp);
                return false;
            case QEvent::Polish:
                if (isTopLevelWidget(watched)) mark(kBuilt);
                return false;
            case QEvent::Show:
                if (isTopLevelWidget(watched)) mark(kShown);
                if (watched->isWindowType()) mark(kMapping);
                return false;
            case QEvent::Paint:
                break;
            default:
                return false;
        }
        if (!isTopLevelWidget(watched)) return false;
        const QWindow* handle = static_cast<QWidget*>(watched)->windowHandle();
        if (!handle || !handle->isExposed()) return false;
        done_ = true;
        // The paint event is sent from inside the backing store's sync, which
        // flushes the painted image to the window right after it; a queued
        // call runs once that has happened.
        QMetaObject::invokeMethod(this, &FirstFrameWatch::finish, Qt::QueuedConnection);
        return false;
    }

private:
    static bool isTopLevelWidget(const QObject* object) {
        return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow();
    }

    static void finish() {
        const long long frame = nowNs();
        for (int m = 0; m < kMarks; ++m) {
            if (marks[m] != 0) std::printf("mark-ns %s %lld\n", kMarkNames[m], marks[m]);
        }
        std::printf("first-frame-ns %lld\n", frame);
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
    static MapWatch mapWatch;
    app->installNativeEventFilter(&mapWatch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameWatch)
