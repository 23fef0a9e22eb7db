// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/display_loss.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "ui/startup_guard.h"
#include "ui/texts.h"
#include "ui/x11_window.h"

// workaround: qt-display-loss (docs/workarounds.md)

namespace display_loss {

namespace {

// Qt's message handler is a plain function, given no state of its own, and
// it serves for the rest of the process: what it reads lives here, written
// once by watch() before the handler is installed.
struct Watched {
    QString x11Display;
    QString waylandSocket;
    QtMessageHandler previous = nullptr;
};
Watched watched;

bool onPlatform(const char* name) {
    return QGuiApplication::platformName().startsWith(QLatin1String(name));
}

// Whether the Wayland compositor has gone: the program's own connection to
// its socket is hung up. Asked only when Qt warns while the program runs on
// Wayland, as Qt 6.4 and 6.8 do ("The Wayland connection broke...", once
// from each of two threads) just before they end the process. The
// connection is found among the process's sockets by the address of its
// peer; a new connection to the socket would not tell, as the compositor's
// children may still hold it open for a moment.
bool waylandCompositorGone() {
    const QByteArray path = QFile::encodeName(watched.waylandSocket);
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_un peer{};
        socklen_t length = sizeof(peer);
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
        if (peer.sun_family != AF_UNIX || path != peer.sun_path) continue;
        pollfd state{fd, POLLRDHUP, 0};
        return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) startup::endWith(QStringLiteral("quembar-tarvolin: ") + message);
    if (type == QtWarningMsg) {
        if (onPlatform("xcb") && X11Window::connectionBroken())
            startup::endWith(texts::kDisplayLost.arg(watched.x11Display));
        if (onPlatform("wayland") && waylandCompositorGone())
            startup::endWith(texts::kDisplayLost.arg(watched.waylandSocket));
    }
    if (watched.previous) watched.previous(type, context, message);
}

}  // namespace

void watch(const startup::DisplayRequest& display) {
    watched.x11Display = display.x11Display();
    watched.waylandSocket = display.waylandSocket();
    watched.previous = qInstallMessageHandler(handle);
}

}  // namespace display_loss
