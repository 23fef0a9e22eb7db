// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/farewell.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "ui/desktop_facts.h"
#include "ui/xcb.h"

namespace {

// The X server's WM_DELETE_WINDOW for the window, which a window manager
// sends for a close: Qt drops it while the box blocks the window, and it is
// heard here first.
// workaround: qt-blocked-close (docs/workarounds.md)
class SecondClose : public QAbstractNativeEventFilter {
public:
    SecondClose(QWidget& window, QMessageBox& box)
        : window_(window.winId()), boxWindow_(box.winId()), box_(&box) {
        since_.start();
        // Offscreen, Qt may offer the interface without a connection.
        xcb_connection_t* c =
            QGuiApplication::platformName() == QLatin1String("xcb") ? qtXcbConnection() : nullptr;
        if (!c) return;
        const auto atom = [c](const char* name) {
            const XcbReply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                nullptr));
            return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        };
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
    ~SecondClose() override {
        if (installed_) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    SecondClose(const SecondClose&) = delete;
    SecondClose& operator=(const SecondClose&) = delete;

    // The box has been on view: a close from now on is a person's second.
    bool boxSeen() const { return shown_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Mapped: told in the X server's order, before any close that comes
        // after a person could see the box (Qt's expose comes later).
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == boxWindow_)
                shown_ = true;
            return false;
        }
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (m->window != window_ || m->type != protocols_ || m->format != 32 ||
            m->data.data32[0] != deleteWindow_)
            return false;
        // A close that comes with the first, before the box could be seen
        // (a double click on the close button), is part of it.
        if (!shown_ && since_.elapsed() < desktop::kWaits.closesApartMs) return false;
        if (box_) box_->done(QMessageBox::Ok);
        return false;
    }

private:
    WId window_;
    WId boxWindow_;
    QPointer<QMessageBox> box_;
    QElapsedTimer since_;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
    bool installed_ = false;
    bool shown_ = false;
};

}  // namespace

namespace farewell {

// workaround: wm-box-never-mapped (docs/workarounds.md)
void show(QMessageBox& box, QWidget& window) {
    SecondClose again(window, box);
    // A desktop that never puts the box on view (an openbox that made its
    // window and left it unmapped, after a hundred thousand picks) would
    // hold the program for good: a box never on view in a while is taken
    // as seen, and the close goes ahead. One that has been on view waits for
    // its answer, wherever the person has put it since.
    QTimer unseen;
    unseen.setSingleShot(true);
    QObject::connect(&unseen, &QTimer::timeout, &box, [&box, &again] {
        const QWindow* handle = box.windowHandle();
        if (!again.boxSeen() && (!handle || !handle->isExposed())) box.done(QMessageBox::Ok);
    });
    unseen.start(desktop::kWaits.farewellOnViewMs);
    box.exec();
}

}  // namespace farewell
