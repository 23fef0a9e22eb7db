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
// step is step() below; everything else here is about when a step may run.
//
// A tick does nothing until the window manager has told the frame's size, so
// the first step works from the real outer height and the strip is centred
// for it; nor while the window manager has not yet answered the previous
// step, whose old geometry would otherwise be read back late and undo a step.

#include <QElapsedTimer>
#include <QObject>
#include <QRect>

class QTimer;
class QWidget;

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

    // Puts the window in the middle of its screen's available area.
    void centre();

signals:
    // After each step, with the window's outer geometry as read back before
    // and after it.
    void animationStepped(const QRect& before, const QRect& after);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    bool frameKnown();
    bool previousStepAnswered() const;

    QWidget* window_;
    QTimer* efecto_;
    bool centred_ = false;
    QElapsedTimer sinceExposed_;
    // The geometry the last step asked the platform for, until it reports it.
    QRect awaited_;
    QElapsedTimer sinceRequest_;
};
