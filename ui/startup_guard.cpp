// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/startup_guard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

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

// The platforms Qt tries, in its order: the command line's, the
// environment's, or else Wayland's and X11's where their displays are set.
QStringList platformsTried() {
    QString list = platformArgument;
    if (list.isEmpty()) list = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList names;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0);  // "xcb:option" is xcb
    if (names.isEmpty()) {
        if (envSet("WAYLAND_DISPLAY")) names << QStringLiteral("wayland");
        if (envSet("DISPLAY") || !displayArgument.isEmpty()) names << QStringLiteral("xcb");
    }
    return names;
}

// Whether a platform's plugin is where Qt looks for it.
bool pluginInstalled(const QString& plugin) {
    QStringList dirs;
    for (const QString& path : QCoreApplication::libraryPaths())
        dirs << path + QStringLiteral("/platforms");
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) dirs << own;
    // "wayland" is served by libqwayland-generic.so and libqwayland-egl.so.
    const QStringList patterns{QStringLiteral("libq%1.so").arg(plugin),
                               QStringLiteral("libq%1-*.so").arg(plugin)};
    for (const QString& dir : std::as_const(dirs))
        if (!QDir(dir).entryList(patterns, QDir::Files).isEmpty()) return true;
    return false;
}

// The display a platform was to open, as the user would name it.
QString displayOf(const QString& plugin) {
    if (plugin == QLatin1String("xcb"))
        return displayArgument.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayArgument;
    if (plugin.startsWith(QLatin1String("wayland"))) {
        QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        if (!socket.startsWith(QLatin1Char('/')) && envSet("XDG_RUNTIME_DIR"))
            socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket;
        return socket;
    }
    return plugin;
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

[[noreturn]] void sayAndExit(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && starting) {
        QList<FailedPlatform> tried;
        for (const QString& plugin : platformsTried())
            tried.append({plugin, pluginInstalled(plugin), displayOf(plugin)});
        sayAndExit(startFailure(tried));
    }
    if (type == QtFatalMsg) sayAndExit(QStringLiteral("quembar-tarvolin: ") + message);
    // Qt warns once the X server has gone and then ends the process, and Xlib
    // adds a line of its own; the user gets one sentence instead.
    if (!starting && type == QtWarningMsg && X11Window::connectionBroken())
        sayAndExit(texts::kDisplayLost.arg(displayOf(QStringLiteral("xcb"))));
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

QString startFailure(const QList<FailedPlatform>& tried) {
    for (const FailedPlatform& p : tried) {
        if (p.installed) continue;
        const QString package = p.plugin.startsWith(QLatin1String("wayland"))
                                    ? QStringLiteral("qt6-wayland")
                                    : QStringLiteral("qt6-qpa-plugins");
        return texts::kPluginMissing.arg(p.plugin, package);
    }
    QStringList displays;
    for (const FailedPlatform& p : tried)
        displays
            << QStringLiteral("\u00AB%1\u00BB").arg(p.display.isEmpty() ? p.plugin : p.display);
    if (displays.isEmpty()) displays << QStringLiteral("\u00AB?\u00BB");
    return texts::kDisplayUnreachable.arg(displays.join(texts::kDisplayNeither));
}

namespace startup {

bool prepareDisplay(int argc, char** argv) {
    readArguments(argc, argv);
    const bool platformChosen = envSet("QT_QPA_PLATFORM") || !platformArgument.isEmpty();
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
