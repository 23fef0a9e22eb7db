// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The opening animation: the window opens as a thin strip, centred on the
// screen, and unrolls to its working height about its centre.
//
// The timer Efecto runs from the window's creation, and every tick reads the
// window's outer height and top edge back, grows the height by kGrowthTwips
// and lifts the top by kLiftTwips, so the window unrolls about its centre;
// once the height reaches kStopHeightTwips the timer stops for good. The
// arithmetic of one step is step() below. Where the window is and what frame it has is the
// platform's to tell (placement.h); what is left here is when a step may run:
//
// - A step waits until the platform shows the previous one done, so no old
//   geometry is read back; a window manager that has answered it without
//   the place asked for and not moved it within kPatienceMs, or one that
//   has not done it within kRefusalMs, has done what it will. The size is
//   then fixed again at what the step got: it is open only for the step
//   under way.
// - Before the first step the strip is centred once more for the outer size
//   it really has, once the window manager has told its frame and caught up
//   with all the window told it (placement.h).
// - The top never rises above the screen's available area.
// - The timer stops at the working height, or as soon as the window manager
//   lets the window grow no further (a screen too small for it).
// - While the window is not on view (minimised, or not mapped yet) the timer
//   is paused; the steps keep no state, so it simply resumes.
// - Where the window cannot be placed by the program (native Wayland), a
//   strip could not unroll about the centre; there the window opens at its
//   working height at once, and the compositor places the whole of it.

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

struct Step {
    Outer next;
    bool last;  // the timer stops after this step
};

// Whether a window of that outer height is done unrolling.
bool reachedStop(int height, double twipsPerPixel);

// One tick: kGrowthTwips taller and kLiftTwips higher, each rounded to the nearest
// whole pixel of the platform, twipsPerPixel to a pixel. The rounding is
// carried on, since the next tick starts from what this one left.
Step step(Outer now, double twipsPerPixel);

}  // namespace unroll

class Unroll : public QObject {
    Q_OBJECT

public:
    // Starts the timer Efecto, a child of the window; its ticks arrive once
    // the event loop runs.
    explicit Unroll(QWidget* window);
    ~Unroll() override;

    // The window has reached its working height and the timer is off for good.
    bool isDone() const { return done_; }

signals:
    // After each step, with the window's outer geometry as read back before
    // and after it, in the platform's pixels (the X server's on X11).
    void animationStepped(const QRect& before, const QRect& after);
    void done();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareToShow();
    void openAtWorkingHeight();
    void tick();
    bool previousStepAnswered(const Placement::Look& now);
    void request(const QRect& outer, const Placement::Look& now);
    void finish(const Placement::Look& now);
    QPoint centredCorner(QSize outer) const;

    QWidget* window_;
    QTimer* efecto_;
    std::unique_ptr<Placement> placement_;  // null where the program cannot place it
    bool prepared_ = false;
    bool paused_ = false;
    bool done_ = false;
    int recentres_ = 0;  // moves that centred the strip before its first step
    // The frame and outer size of the last look that knew the frame.
    std::optional<QMargins> lastFrame_;
    QSize lastSize_;
    bool growing_ = false;
    QElapsedTimer sinceFirstLook_;
    bool movesIgnored_ = false;  // the window manager keeps the window where it put it
    // The step asked for, until the window shows it, and where it started.
    std::optional<QRect> awaited_;
    QRect before_;
    QElapsedTimer sinceRequest_;
};
