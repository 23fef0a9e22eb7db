// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's D-Bus buses, looked at before Qt uses them.
//
// Qt connects to the session bus (its platform themes as the application is
// built, its accessibility bridge as the first control gets its name), and
// to the accessibility bus the session bus names, and waits for each bus's
// answer without a limit. A bus that is stopped (a suspended daemon, a
// session that hangs) takes the connection and never answers, and the
// window never came. So a thread of the program's own asks each bus for the
// first answer a bus gives, the one to the authentication line every client
// sends first, while the program starts; a bus that gives none within
// kAnswerMs is one Qt is kept away from: the program then opens its window
// without it, and says so. A bus that is not there at all fails Qt at once,
// and is left to Qt.
//
// main() makes a BusProbe first thing and settles it before the application
// and before the window are built. A silent accessibility bus is waited for
// only where Qt would connect to it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace startup {

// How long a bus has to answer. A running bus answers a new client's first
// line at once (well under a millisecond; some milliseconds on a machine
// whose every core is busy); one that has not answered in this time is taken
// for stopped.
inline constexpr std::chrono::milliseconds kAnswerMs{3000};

// Where a bus is, as a D-Bus address names it (its first entry of the unix
// transport, with a path or an abstract name): empty where it names none.
struct BusSocket {
    std::string path;  // a file's path, or an abstract name after a '\0'
    bool empty() const { return path.empty(); }
};
BusSocket socketOf(const std::string& address);

// A bus's answer to a new client's first line.
enum class BusAnswer {
    Answered,  // it answered
    Silent,    // it took the connection and said nothing in time
    Absent,    // nobody listens there, or no bus is named: Qt fails at once too
};

class BusProbe {
public:
    BusProbe();
    ~BusProbe();
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;

    // Before the application is built: waits for the session bus's answer
    // (at most kAnswerMs from the start), and keeps Qt away from the bus
    // where none came, wherever Qt asks the bus as it builds the application
    // (Qt 6.8 always; Qt 6.4 where it loads a desktop's theme, named by
    // QT_QPA_PLATFORMTHEME or XDG_CURRENT_DESKTOP). Elsewhere nothing asks
    // it before the window, and the answer comes meanwhile.
    void settleBeforeApplication();
    // Before the window is built: the same for the session bus where not yet
    // done; then for the accessibility bus, where Qt would connect to it:
    // where it is named to Qt, turned on, or named on the display
    // (busOnDisplay, asked only then).
    void settleBeforeWindow(const std::function<bool()>& busOnDisplay);

private:
    void settleSessionBus();
    void settleAccessibilityBus(const std::function<bool()>& busOnDisplay);

    struct Look;
    std::shared_ptr<Look> look_;
    bool sessionSettled_ = false;
    std::string accessibilityAddress_;  // as the environment names it
};

}  // namespace startup
