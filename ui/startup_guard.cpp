// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/startup_guard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/texts.h"
#include "ui/x11_window.h"

namespace {

bool envSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// What the command line gives Qt itself: -platform and -display.
QString platformArgument;
QString displayArgument;

void readArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            platformArgument = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(argv[i], "-display") == 0)
            displayArgument = QString::fromLocal8Bit(argv[i + 1]);
    }
}

// The user's choice of platforms, as Qt reads it: the command line's, else
// the environment's.
QString platformsChosen() {
    return platformArgument.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformArgument;
}

// The platforms Qt tries, in its order, each with its options ("linuxfb:fb=
// /dev/fb1"): the user's choice, or else Wayland's and X11's where their
// displays are set.
QStringList platformsTried() {
    QStringList entries;
    for (const QString& entry : platformsChosen().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        entries << entry;
    if (entries.isEmpty()) {
        if (envSet("WAYLAND_DISPLAY")) entries << QStringLiteral("wayland");
        if (envSet("DISPLAY") || !displayArgument.isEmpty()) entries << QStringLiteral("xcb");
    }
    return entries;
}

QString pluginOf(const QString& entry) { return entry.section(QLatin1Char(':'), 0, 0); }

// Whether a platform's plugin is where Qt looks for it. File names are
// compared as strings: a name made into a wildcard would be a regular
// expression as long as the name, and QDir warns of one that is too long.
bool pluginInstalled(const QString& plugin) {
    QStringList dirs;
    for (const QString& path : QCoreApplication::libraryPaths())
        dirs << path + QStringLiteral("/platforms");
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) dirs << own;
    // "wayland" is served by libqwayland-generic.so and libqwayland-egl.so.
    const QString exact = QStringLiteral("libq%1.so").arg(plugin);
    const QString prefix = QStringLiteral("libq%1-").arg(plugin);
    for (const QString& dir : std::as_const(dirs)) {
        for (const QString& file : QDir(dir).entryList(QDir::Files)) {
            if (file == exact || (file.startsWith(prefix) && file.endsWith(QLatin1String(".so"))))
                return true;
        }
    }
    return false;
}

QString waylandSocket() {
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (!socket.startsWith(QLatin1Char('/')) && envSet("XDG_RUNTIME_DIR"))
        socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket;
    return socket;
}

// The display a platform was to open, as the user would name it; empty for
// X11 with no display given at all.
QString displayOf(const QString& entry) {
    QString plugin = pluginOf(entry);
    if (plugin == QLatin1String("xcb"))
        return displayArgument.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayArgument;
    if (plugin.startsWith(QLatin1String("wayland"))) return waylandSocket();
    if (plugin == QLatin1String("linuxfb")) {
        for (const QString& option : entry.section(QLatin1Char(':'), 1).split(QLatin1Char(':')))
            if (option.startsWith(QLatin1String("fb="))) return option.mid(3);
        return QStringLiteral("/dev/fb0");
    }
    return plugin;
}

// Whether the Wayland compositor has gone: the program's own connection to
// its socket is hung up. Asked only when Qt warns while the program runs on
// Wayland, as Qt 6.4 and 6.8 do ("The Wayland connection broke...", once
// from each of two threads) just before they end the process. The
// connection is found among the process's sockets by the address of its
// peer; a new connection to the socket would not tell, as the compositor's
// children may still hold it open for a moment.
bool waylandCompositorGone() {
    const QByteArray path = QFile::encodeName(waylandSocket());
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

QtMessageHandler previousHandler = nullptr;
bool starting = true;
// The list began with X11 because the program put it there, not the user.
bool xcbFirstOurs = false;

struct HeldMessage {
    QtMsgType type;
    std::optional<QByteArray> category;  // none where Qt gave none
    QString text;
};
QList<HeldMessage> heldMessages;

// Says the line and ends the program. Qt may be on its way to the end in
// two threads at once (Wayland's): the first one says it, and any other
// waits for the end.
[[noreturn]] void sayAndExit(const QString& line) {
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (said.test_and_set()) {
        for (;;) pause();
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

bool onPlatform(const char* name) {
    return QGuiApplication::platformName().startsWith(QLatin1String(name));
}

// Every platform tried, and why none opened.
QString whyNoneOpened() {
    QList<FailedPlatform> tried;
    for (const QString& entry : platformsTried())
        tried.append({pluginOf(entry), pluginInstalled(pluginOf(entry)), displayOf(entry)});
    return startFailure(tried);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && starting) sayAndExit(whyNoneOpened());
    if (type == QtFatalMsg) sayAndExit(QStringLiteral("quembar-tarvolin: ") + message);
    // Qt warns once the X server or the Wayland compositor has gone and then
    // ends the process, and Xlib adds a line of its own; the user gets one
    // sentence instead.
    if (!starting && type == QtWarningMsg) {
        if (onPlatform("xcb") && X11Window::connectionBroken())
            sayAndExit(texts::kDisplayLost.arg(displayOf(QStringLiteral("xcb"))));
        if (onPlatform("wayland") && waylandCompositorGone())
            sayAndExit(texts::kDisplayLost.arg(waylandSocket()));
    }
    if (starting) {
        heldMessages.append(
            {type, context.category ? std::optional(QByteArray(context.category)) : std::nullopt,
             message});
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

// What Qt said of X11 on its way to Wayland, when trying X11 first was the
// program's own choice: the user asked for nothing that failed.
bool aboutOurFallback(const HeldMessage& m) {
    if (!xcbFirstOurs || QGuiApplication::platformName() == QLatin1String("xcb")) return false;
    return m.category == "qt.qpa.xcb" || m.category == "qt.qpa.plugin";
}

}  // namespace

namespace {

// A name as the sentence quotes it: whole up to a length a line can hold.
QString quoted(const QString& name) {
    constexpr qsizetype kLongest = 200;
    const QString shown = name.size() > kLongest ? name.left(kLongest) + QChar(0x2026) : name;
    return QStringLiteral("\u00AB%1\u00BB").arg(shown);
}

// The Debian package of each platform plugin Qt itself ships; none for a
// name that is no Qt platform at all.
QString packageOf(const QString& plugin) {
    if (plugin.startsWith(QLatin1String("wayland"))) return QStringLiteral("qt6-wayland");
    static const QStringList kBase{QStringLiteral("xcb"),        QStringLiteral("eglfs"),
                                   QStringLiteral("linuxfb"),    QStringLiteral("minimal"),
                                   QStringLiteral("minimalegl"), QStringLiteral("offscreen"),
                                   QStringLiteral("vnc"),        QStringLiteral("vkkhrdisplay")};
    return kBase.contains(plugin) ? QStringLiteral("qt6-qpa-plugins") : QString();
}

}  // namespace

QString startFailure(const QList<FailedPlatform>& tried) {
    for (const FailedPlatform& p : tried) {
        if (p.installed) continue;
        const QString package = packageOf(p.plugin);
        if (package.isEmpty()) return texts::kPlatformUnknown.arg(quoted(p.plugin));
        return texts::kPluginMissing.arg(quoted(p.plugin), package);
    }
    QStringList displays;
    for (const FailedPlatform& p : tried) {
        if (p.plugin == QLatin1String("xcb") && p.display.isEmpty())
            displays << texts::kX11Unset;
        else
            displays << quoted(p.display.isEmpty() ? p.plugin : p.display);
    }
    if (displays.isEmpty()) displays << quoted(QStringLiteral("?"));
    return texts::kDisplayUnreachable.arg(displays.join(texts::kDisplayNeither));
}

namespace startup {

bool prepareDisplay(int argc, char** argv) {
    readArguments(argc, argv);
    const bool platformChosen = envSet("QT_QPA_PLATFORM") || !platformArgument.isEmpty();
    // A choice that names no platform (":", " ") would have Qt look for a
    // plugin without a name.
    if (platformChosen) {
        bool named = false;
        for (const QString& entry : platformsTried()) named |= !pluginOf(entry).trimmed().isEmpty();
        if (!named) {
            const QString line = texts::kPlatformNone.arg(quoted(platformsChosen()));
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            return false;
        }
    }
    const bool x11 = envSet("DISPLAY") || !displayArgument.isEmpty();
    switch (chooseDisplay(platformChosen, x11, envSet("WAYLAND_DISPLAY"))) {
        case DisplayChoice::None:
            std::fprintf(stderr, "%s\n", texts::kNoDisplay.toLocal8Bit().constData());
            return false;
        case DisplayChoice::UseXWayland:
            qputenv("QT_QPA_PLATFORM", "xcb;wayland");
            xcbFirstOurs = true;
            break;
        case DisplayChoice::AsQtChooses:
            break;
    }
    return true;
}

void holdMessages() {
    starting = true;
    previousHandler = qInstallMessageHandler(messageHandler);
}

void releaseMessages() {
    // A platform can open with no screen at all (linuxfb without its
    // framebuffer, after three lines of English); Qt would end the program
    // at the first window.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::screens().isEmpty())
        sayAndExit(whyNoneOpened());
    starting = false;
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        if (aboutOurFallback(m)) continue;
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category ? m.category->constData() : nullptr);
        if (previousHandler) previousHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace startup
