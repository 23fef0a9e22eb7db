// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's start, up to the moment its application object stands: which
// display it goes to, and what the user is told when there is none it can
// open. Qt ends the process with abort() when it cannot open its platform,
// which leaves a core dump behind and a page of English advice; instead the
// user gets one plain Spanish sentence that names the cause, and the exit
// status 1. A display lost later is display_loss.h's.
//
// main() reads a DisplayRequest and prepares it, builds the application while
// a MessageHold lives, and releases the hold once the application stands.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>
#include <optional>

namespace startup {

// How the program reaches a display, from what the environment offers.
enum class DisplayChoice {
    AsQtChooses,  // the user chose a platform, or only one is there
    UseXWayland,  // a Wayland desktop with XWayland: X11 first, Wayland if X fails
    None,         // nothing to show a window on
};

// A Wayland client cannot place its own window, so the centred strip could not
// unroll about its centre there; where XWayland runs beside the compositor,
// the program goes through it, unless the user has chosen a platform. A stale
// DISPLAY must not keep it from a Wayland that works, so Wayland comes second.
constexpr DisplayChoice chooseDisplay(bool platformChosen, bool x11Display, bool waylandDisplay) {
    if (platformChosen) return DisplayChoice::AsQtChooses;
    if (!x11Display && !waylandDisplay) return DisplayChoice::None;
    if (x11Display && waylandDisplay) return DisplayChoice::UseXWayland;
    return DisplayChoice::AsQtChooses;
}

// One platform Qt tried and could not open: its plugin's name, whether the
// plugin is installed, and the display it was to open.
struct FailedPlatform {
    QString plugin;
    bool installed = false;
    QString display;
};

// Tells the user one line on standard error, in the locale's encoding: the
// start's own sentences, before or without a window to show them in.
void say(const QString& line);

// The sentence for a start on none of the platforms tried: a missing plugin
// is named with the Debian package that brings it, as that is what to do
// about it; otherwise every display that could not be opened is named.
QString startFailure(const QList<FailedPlatform>& tried);

// What the user asks of Qt's platform: the command line's -platform and
// -display (Qt's own options, with one dash or two, read as Qt reads them),
// and the environment.
class DisplayRequest {
public:
    DisplayRequest(int argc, char** argv);

    // The command line's choices; empty where it makes none.
    const QString& platformOption() const { return platformArgument_; }
    const QString& displayOption() const { return displayArgument_; }

    // Chooses the platform; where there is no display at all, or the choice
    // names no platform, says so on standard error and returns false.
    bool prepare();

    // The displays as the user would name them.
    QString x11Display() const;  // empty where none is given
    QString waylandSocket() const;

    // Every platform tried, and why none opened.
    QString whyNoneOpened() const;

    // Whether X11 comes first because the program put it there, not the user.
    bool x11FirstOurs() const { return x11FirstOurs_; }

private:
    QString platformsChosen() const;
    QStringList platformsTried() const;
    QString displayOf(const QString& entry) const;

    QString platformArgument_;
    QString displayArgument_;
    bool x11FirstOurs_ = false;
};

// While one lives, Qt's messages are held back, and a fatal one ends the
// program with the sentence of whyNoneOpened() and exit status 1. One at a
// time.
class MessageHold {
public:
    explicit MessageHold(const DisplayRequest& request);
    ~MessageHold();
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

    // The application stands: the messages held back are passed on as Qt
    // would have printed them, and every later one goes straight through.
    void release();

private:
    struct Held {
        QtMsgType type;
        std::optional<QByteArray> category;  // none where Qt gave none
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void passOn();

    const DisplayRequest& request_;
    QtMessageHandler previous_ = nullptr;
    std::mutex heldLock_;  // Qt may report from more than one thread
    QList<Held> held_;
};

// Says the line on standard error and ends the program with status 1. Qt may
// be on its way to the end in two threads at once (Wayland's): the first one
// says it, and any other waits for the end.
[[noreturn]] void endWith(const QString& line);

}  // namespace startup
