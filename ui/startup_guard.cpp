// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/startup_guard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include <unistd.h>

#include "ui/texts.h"

// workaround: qt-platform-abort (docs/workarounds.md)

namespace startup {

namespace {

bool envSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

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

// A name as the sentence quotes it: whole up to a length a line can hold.
QString quoted(const QString& name) {
    constexpr qsizetype kLongest = 160;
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

// Qt's message handler is a plain function, given no state of its own: this
// is how it finds the hold it serves, set only while one holds.
std::atomic<MessageHold*> holding{nullptr};

}  // namespace

void say(const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); }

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

// --- What the user asks ---------------------------------------------------

namespace {

// An option as Qt's own command line reads it: "-name" and "--name" alike.
// Qt has no "-platform=NAME" nor "-display=NAME", so those are no options.
const char* optionName(const char* arg) {
    if (!arg || arg[0] != '-') return nullptr;
    return arg[1] == '-' ? arg + 1 : arg;
}

// Qt reads its options in two passes, and the check reads them as it does
// (seen on Qt 6.4.2, and in the source of later Qt 6 releases).
// QGuiApplication first takes its own, each with the word after it,
// whatever that word is ("-platform -display" asks for a platform named
// "-display"); the last -platform wins. The X11 plugin then reads -display
// from what is left. An option with nothing after it is left as it is. Not
// followed: -geometry, -title and -icon, which Qt takes with a word after
// them only while X11 is its first platform.
struct QtArguments {
    QString platform;
    QString display;
};

QtArguments qtArguments(int argc, char** argv) {
    static const char* const kGuiValued[] = {"-platformpluginpath", "-platform",
                                             "-platformtheme",      "-qwindowgeometry",
                                             "-qwindowtitle",       "-qwindowicon"};
    QtArguments found;
    QList<const char*> rest;
    for (int i = 1; i < argc; ++i) {
        const char* name = optionName(argv[i]);
        const bool valued =
            name && std::any_of(std::begin(kGuiValued), std::end(kGuiValued),
                                [name](const char* o) { return std::strcmp(name, o) == 0; });
        if (!valued) {
            rest << argv[i];
            continue;
        }
        if (++i >= argc) break;
        if (std::strcmp(name, "-platform") == 0) found.platform = QString::fromLocal8Bit(argv[i]);
    }
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const char* name = optionName(rest[i]);
        if (!name || i + 1 >= rest.size()) continue;
        if (std::strcmp(name, "-display") == 0)
            found.display = QString::fromLocal8Bit(rest[++i]);
        else if (std::strcmp(name, "-name") == 0 || std::strcmp(name, "-visual") == 0)
            ++i;
    }
    return found;
}

}  // namespace

DisplayRequest::DisplayRequest(int argc, char** argv) {
    const QtArguments asked = qtArguments(argc, argv);
    platformArgument_ = asked.platform;
    displayArgument_ = asked.display;
}

bool DisplayRequest::prepare() {
    const bool platformChosen = envSet("QT_QPA_PLATFORM") || !platformArgument_.isEmpty();
    // A choice that names no platform (":", " ") would have Qt look for a
    // plugin without a name.
    if (platformChosen) {
        bool named = false;
        for (const QString& entry : platformsTried()) named |= !pluginOf(entry).trimmed().isEmpty();
        if (!named) {
            say(texts::kPlatformNone.arg(quoted(platformsChosen())));
            return false;
        }
    }
    const bool x11 = envSet("DISPLAY") || !displayArgument_.isEmpty();
    switch (chooseDisplay(platformChosen, x11, envSet("WAYLAND_DISPLAY"))) {
        case DisplayChoice::None:
            say(texts::kNoDisplay);
            return false;
        case DisplayChoice::UseXWayland:
            qputenv("QT_QPA_PLATFORM", "xcb;wayland");
            x11FirstOurs_ = true;
            break;
        case DisplayChoice::AsQtChooses:
            break;
    }
    return true;
}

// The user's choice of platforms, as Qt reads it: the command line's, else
// the environment's.
QString DisplayRequest::platformsChosen() const {
    return platformArgument_.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                       : platformArgument_;
}

// The platforms Qt tries, in its order, each with its options ("linuxfb:fb=
// /dev/fb1"): the user's choice, or else Wayland's and X11's where their
// displays are set.
QStringList DisplayRequest::platformsTried() const {
    QStringList entries = platformsChosen().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (entries.isEmpty()) {
        if (envSet("WAYLAND_DISPLAY")) entries << QStringLiteral("wayland");
        if (envSet("DISPLAY") || !displayArgument_.isEmpty()) entries << QStringLiteral("xcb");
    }
    return entries;
}

QString DisplayRequest::x11Display() const {
    return displayArgument_.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayArgument_;
}

QString DisplayRequest::waylandSocket() const {
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (!socket.startsWith(QLatin1Char('/')) && envSet("XDG_RUNTIME_DIR"))
        socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + socket;
    return socket;
}

// The display a platform was to open, as the user would name it; empty for
// X11 with no display given at all.
QString DisplayRequest::displayOf(const QString& entry) const {
    QString plugin = pluginOf(entry);
    if (plugin == QLatin1String("xcb")) return x11Display();
    if (plugin.startsWith(QLatin1String("wayland"))) return waylandSocket();
    if (plugin == QLatin1String("linuxfb")) {
        for (const QString& option : entry.section(QLatin1Char(':'), 1).split(QLatin1Char(':')))
            if (option.startsWith(QLatin1String("fb="))) return option.mid(3);
        return QStringLiteral("/dev/fb0");
    }
    return plugin;
}

QString DisplayRequest::whyNoneOpened() const {
    QList<FailedPlatform> tried;
    for (const QString& entry : platformsTried())
        tried.append({pluginOf(entry), pluginInstalled(pluginOf(entry)), displayOf(entry)});
    return startFailure(tried);
}

// --- Qt's messages while the application is built ---------------------------

MessageHold::MessageHold(const DisplayRequest& request) : request_(request) {
    holding = this;
    previous_ = qInstallMessageHandler(handle);
}

MessageHold::~MessageHold() {
    if (holding == this) passOn();
}

void MessageHold::handle(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    MessageHold* self = holding;
    if (!self) return;
    if (type == QtFatalMsg) endWith(self->request_.whyNoneOpened());
    const std::lock_guard lock(self->heldLock_);
    self->held_.append(
        {type, context.category ? std::optional(QByteArray(context.category)) : std::nullopt,
         message});
}

void MessageHold::release() {
    // A platform can open with no screen at all (linuxfb without its
    // framebuffer, after three lines of English); Qt would end the program
    // at the first window.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::screens().isEmpty())
        endWith(request_.whyNoneOpened());
    passOn();
}

void MessageHold::passOn() {
    qInstallMessageHandler(previous_);
    holding = nullptr;
    // What Qt said of X11 on its way to Wayland, when trying X11 first was the
    // program's own choice: the user asked for nothing that failed.
    const bool fellBack =
        request_.x11FirstOurs() && QGuiApplication::platformName() != QLatin1String("xcb");
    const std::lock_guard lock(heldLock_);
    for (const Held& m : std::as_const(held_)) {
        if (fellBack && (m.category == "qt.qpa.xcb" || m.category == "qt.qpa.plugin")) continue;
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category ? m.category->constData() : nullptr);
        if (previous_) previous_(m.type, context, m.text);
    }
    held_.clear();
}

[[noreturn]] void endWith(const QString& line) {
    // Whether a thread has begun to end the program: shared by every caller,
    // in whichever thread, so it is static, and atomic.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (said.test_and_set()) {
        for (;;) pause();
    }
    say(line);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace startup
