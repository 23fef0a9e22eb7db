// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The opening animation: the window opens as a thin strip, centred on the
// screen, and unrolls to its working height about its centre.
//
// The timer Efecto runs from the window's creation, and every tick reads the
// window's outer height and top edge back, grows the height by 200 twips and
// lifts the top by 100, so the window unrolls about its centre; once the
// height reaches 7000 twips the timer stops for good. The arithmetic of one
// step is step() below; everything else here is about where and when a step
// may run:
//
// - Before the window is first shown, the window manager is asked for the
//   size of its frame, so the strip is centred for its real outer size from
//   the first frame on.
// - On X11 a step is one request to the window manager, in the X server's
//   own pixels (x11_window.h), so the unroll is the same at every scale; a
//   step waits until the server shows the previous one done, so no old
//   geometry is read back. Elsewhere Qt's own pixels serve.
// - The top never rises above the screen's available area.
// - While the window is not on view (minimised, or not mapped yet) the timer
//   is paused; the steps keep no state, so it simply resumes.
// - Where the window cannot be placed by the program, nor its frame be known
//   (native Wayland, and the X11 window managers of Wayland compositors that
//   tell no frame), a strip could not unroll about the centre and would end
//   partly off the screen as it grows; there the window opens at its working
//   height at once, and the compositor places the whole of it.

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <memory>
#include <optional>

class QTimer;
class QWidget;
class X11Window;

namespace unroll {

inline constexpr double kGrowthTwips = 200;
inline constexpr double kLiftTwips = 100;
inline constexpr double kStopHeightTwips = 7000;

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

// One tick: 200 twips taller and 100 higher, each rounded to the nearest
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
    // The window as the platform has it at one moment: its outer geometry,
    // and its frame if the frame is known. One read a tick, one round trip
    // on X11.
    struct Look {
        QRect outer;
        QMargins frame;
        bool frameSeen = false;
    };
    Look look();

    bool frameKnown(const Look& now);
    bool previousStepAnswered(const Look& now);
    void request(const QRect& outer, const Look& now);
    void finish();

    double twipsPerPixel() const;
    QRect availableArea() const;
    QPoint centredCorner(QSize outer) const;

    QWidget* window_;
    QTimer* efecto_;
    std::unique_ptr<X11Window> x11_;
    bool prepared_ = false;
    bool paused_ = false;
    bool done_ = false;
    bool centred_ = false;
    bool frameAsked_ = false;  // the window manager was asked and may still answer
    bool relaxed_ = false;     // the window's height limits are open for the unroll
    bool movesIgnored_ = false;
    int width_ = 0;  // on X11, the client's, from the first step on
    QElapsedTimer sinceExposed_;
    // The step asked for, until the window shows it.
    std::optional<QRect> awaited_;
    QRect before_;
    QElapsedTimer sinceRequest_;
};
