// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The opening animation: the window opens as a thin strip, centred on the
// screen, and unrolls to its working height about its centre.
//
// Each step reads the window's outer height and top edge back, grows the
// height by kGrowthTwips and lifts the top by kLiftTwips, so the window
// unrolls about its centre; the rounding to whole pixels is carried on, since
// every step starts from what the platform reports. The steps stop at the
// first height at or past kStopHeightTwips (unrolled()). The arithmetic is
// the free functions below; where the window is and what frame it has is the
// platform's to tell (placement.h).
//
// What is left is when a step may run, which depends on the window manager:
// an explicit state machine, driven by what the platform reports (its news:
// X events about the window, the window manager's answers, the window's
// exposes) and by the deadlines of desktop_facts.h, which also says which
// window manager each state is for. The timer Efecto, running from the
// window's creation, paces the steps: a step goes on its tick, once the one
// before has been answered. Nothing asks the platform anything while a state
// waits; the state looks again at each piece of news, as it comes, and at its
// deadline. A step answered looks and asks for the next one before Qt draws
// the one before, so the window manager and Qt work at the same time.
//
//   Preparing ──shown──▶ AwaitingFrame          (the strip centred for the
//       │                                        frame known before it shows)
//       ├── cannot unroll here ──▶ Settled       (opens at its working height)
//       └── the desktop asks for no animation ──▶ Settled  (the same, centred
//                                                 for the frame known then)
//   AwaitingFrame ── on view in its frame, on the screen (or frameAfterMapMs)
//       ──▶ CatchingUp (the size hints anew, and a ping) ── answered (or
//       catchUpMs) ──▶ Centring or Ready
//   Centring: a move that centres the strip for its real outer size is under
//       way ── answered ──▶ Centring again (at most mostRecentres) or Ready
//   Ready ── Efecto's tick ──▶ Stepping, or Settled once unrolled
//   Stepping: a step is under way ── answered ──▶ Ready; Settled when it is
//       the last, or when the window manager let the window grow no further
//       ── Efecto's tick ──▶ Due: the step is still under way, and the next
//       one goes as soon as it is answered
//   any of these ── the window manager frames or sizes the window anew by
//       itself ──▶ the request under way is dropped, and the strip is centred
//       again (before the first step) or the next step starts from there
//   Ready ── the window manager moved the window to another monitor ──▶
//       Centring there, then on
//   any of these, or Settled ── the window is on a monitor of another scale
//       now ──▶ Refitting: given its working size anew, at that scale,
//       centred there ── answered ──▶ Settled
//   any of these, or Settled ── its window manager goes, or a new one comes
//       ──▶ AwaitingFrame where the strip has not grown yet, else Rejoining:
//       the frame of the new one (or none) is awaited as before the first
//       step ──▶ Refitting: the working size for that frame, centred
//   any of these ── no longer on view (minimised, not mapped yet) ──▶ Paused
//       ── on view again ──▶ where it was; the steps keep no state, so the
//       unroll simply resumes
//
// A request is answered once the window shows it (its height, and its place
// unless the window manager keeps windows where it puts them), or once the
// window manager has said what it made of it and had patienceMs to move the
// window, or after refusalMs: a window manager that let the window go only so
// far has done what it will. The size hints are fixed again at what the step
// got: they are open only for the step under way. The top never rises above
// the screen's available area.

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <memory>
#include <optional>

#include "ui/placement.h"
#include "ui/twips.h"

class QTimer;
class QWidget;

namespace unroll {

inline constexpr double kGrowthTwips = 200;
inline constexpr double kLiftTwips = 100;
inline constexpr double kStopHeightTwips = 7000;
// Each window opened while others of the program are open is put this much
// lower and to the right of the one before, so that none hides another's
// title bar: about a title bar's height.
inline constexpr double kCascadeTwips = 450;

// The outer height the window unrolls to in Qt's pixels, with no rounding on
// the way: the first whole pixel at or past the stop height.
inline constexpr int kWorkingOuterHeight =
    (static_cast<int>(kStopHeightTwips) + twips::kPerPixel - 1) / twips::kPerPixel;

// The window's outer top edge and height, in the platform's pixels.
struct Outer {
    int top;
    int height;
    friend bool operator==(const Outer&, const Outer&) = default;
};

// Whether an outer height, in pixels of twipsPerPixel twips, is at or past
// the stop height.
bool reachedStop(int height, double twipsPerPixel);

// The stop rule: whether a window of that outer height and frame is done
// unrolling. At the stop height, and with a client area that holds every
// control whole: a frame that counts a shadow of its own (weston 14 tells
// one of 32 px on each side as its frame) leaves a window of the stop height
// too short for "Calcular", and such a window grows on.
bool unrolled(int outerHeight, const QMargins& frame, double twipsPerPixel);

// One tick: kGrowthTwips taller and kLiftTwips higher, each rounded to the
// nearest whole pixel of the platform, twipsPerPixel to a pixel. The rounding
// is carried on, since the next tick starts from what this one left.
Outer step(Outer now, double twipsPerPixel);

// Where the outer corner of a window of that size lies for it to be centred
// in area; a window wider than the area keeps its right end, with the close
// button, on it, and the top never lies above the area.
QPoint centredCorner(QSize outer, const QRect& area);
// The same, moved by offset as far as the window stays within the area.
QPoint centredCorner(QSize outer, const QRect& area, QPoint offset);

}  // namespace unroll

class Unroll : public QObject {
    Q_OBJECT

public:
    enum class State {
        Preparing,
        AwaitingFrame,
        CatchingUp,
        Centring,
        Ready,
        Stepping,
        Due,
        Refitting,
        Rejoining,
        Paused,
        Settled,
    };
    Q_ENUM(State)

    // Starts the timer Efecto, a child of the window; its ticks arrive once
    // the event loop runs. The window is placed by the platform's own
    // Placement (placement.h).
    explicit Unroll(QWidget* window);
    // The same, placed by the given one; null where the program cannot place
    // the window at all, which then opens at its working height.
    Unroll(QWidget* window, std::unique_ptr<Placement> placement);
    ~Unroll() override;

    // The window has reached its working height and the timer is off for good.
    bool isDone() const { return state_ == State::Settled; }

signals:
    // After each step, with the window's outer geometry as read back before
    // and after it, in the platform's pixels (the X server's on X11).
    void animationStepped(const QRect& before, const QRect& after);
    void done();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Look = Placement::Look;

    // The transitions, one a function.
    void shown();
    void openOnMonitor(const QMargins& frame);
    void cascadeAfterOthers();
    void openAtWorkingHeight(const QMargins& frame);
    void catchUp(const Look& now);
    void centreOrGrow(const Look& now);
    void grow(const Look& now);
    void request(const QRect& outer, const Look& now, State next);
    void dropRequest(const Look& now);
    void finish(const Look& now);
    void fallDue();
    void screenChanged();
    void refit(const Look& now);
    void managerChanged(const Look& now);
    void pause();
    void resume();
    void enter(State next);

    // What each waiting state makes of a look at the window.
    void lookAgain();
    void whileAwaitingFrame(const Look& now);
    void whileCatchingUp(const Look& now);
    void whileCentring(const Look& now);
    void whileStepping(const Look& now);
    void whileRefitting(const Look& now);
    bool reframed(const Look& now) const;
    struct Request;
    bool answered(const Request& r, const Look& now);
    bool waitedAtMost(const QElapsedTimer& since, int ms);
    void tick();

    QPoint centred(QSize outer) const;
    QRect areaOf(const QRect& outer) const;
    bool isUnrolled(const Look& now) const;

    QWidget* window_;
    QTimer* efecto_;
    QTimer* news_;      // one look for all the news of one pass of the event loop
    QTimer* deadline_;  // the waiting state's
    std::unique_ptr<Placement> placement_;  // null where the program cannot place it

    State state_ = State::Preparing;
    State pausedIn_ = State::Preparing;
    QElapsedTimer inState_;  // since the state began waiting
    // The request under way, the window as it was when it was made, and since when.
    struct Request {
        QRect asked;
        QRect from;
        QElapsedTimer since;
    };
    std::optional<Request> request_;
    // The last look: what the step on the next tick starts from, and what a
    // frame or size the window manager changes by itself is told against.
    Look last_;
    QRect area_;      // of the monitor the window is centred on
    QPoint cascade_;  // from the centre, for the windows of the program open before
    double tpp_ = 0;  // twips a pixel, at the scale the window's size was made for
    bool toldDone_ = false;
    int recentres_ = 0;
    int refits_ = 0;  // the working size asked again, of one refit
    int steps_ = 0;
    bool keepsPlace_ = false;  // the window manager keeps the window where it put it
};
