// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/unroll.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "ui/twips.h"

namespace unroll {

bool reachedStop(int height, double twipsPerPixel) {
    return height * twipsPerPixel >= kStopHeightTwips;
}

Step step(Outer now, double twipsPerPixel) {
    const auto toPixels = [twipsPerPixel](double t) {
        return static_cast<int>(std::lround(t / twipsPerPixel));
    };
    const double alto = now.height * twipsPerPixel + kGrowthTwips;
    const double arriba = now.top * twipsPerPixel - kLiftTwips;
    const Outer next{toPixels(arriba), toPixels(alto)};
    return {next, reachedStop(next.height, twipsPerPixel)};
}

}  // namespace unroll

Unroll::Unroll(QWidget* window) : QObject(window), window_(window), efecto_(new QTimer(window)) {
    efecto_->setObjectName(QStringLiteral("Efecto"));
    efecto_->setInterval(1);
    efecto_->setTimerType(Qt::PreciseTimer);
    connect(efecto_, &QTimer::timeout, this, &Unroll::tick);
    efecto_->start();
}

void Unroll::centre() {
    const QScreen* s = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QRect outer = window_->frameGeometry();
    window_->move(area.x() + (area.width() - outer.width()) / 2,
                  area.y() + (area.height() - outer.height()) / 2);
}

bool Unroll::frameKnown() {
    QWindow* w = window_->windowHandle();
    if (!w || !w->isExposed()) {
        sinceExposed_.invalidate();
        return false;
    }
    if (!sinceExposed_.isValid()) {
        sinceExposed_.start();
        w->installEventFilter(this);
    }
    // On X11 the window manager tells the frame's extents after it has taken
    // the window on. A platform without decorations, or an X server without a
    // window manager, never reports any: after a short wait the frame is taken
    // to be none at all.
    if (!w->frameMargins().isNull()) return true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    return sinceExposed_.elapsed() > 500;
}

bool Unroll::eventFilter(QObject* watched, QEvent* event) {
    // The platform reports the geometry it has really given the window with
    // spontaneous move and resize events on the QWindow.
    if (watched == window_->windowHandle() && event->spontaneous() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (window_->windowHandle()->geometry() == awaited_) awaited_ = QRect();
    }
    return QObject::eventFilter(watched, event);
}

bool Unroll::previousStepAnswered() const {
    // A window manager that changes nothing may also report nothing; after a
    // while the window is taken to be as it says it is.
    constexpr qint64 kPatienceMs = 100;
    return awaited_.isNull() || sinceRequest_.elapsed() > kPatienceMs;
}

void Unroll::tick() {
    if (!frameKnown() || !previousStepAnswered()) return;
    if (!centred_) {
        // Now that the frame is known, the strip is centred for its real outer size.
        centred_ = true;
        centre();
    }

    // Qt's pixels are 96-dpi pixels whatever the screen, so at 15 twips a
    // pixel the height grows by 13 pixels (195 twips) a step and the top
    // rises by 7 (105 twips), which moves the centre by half a pixel a step.
    const QRect before = window_->frameGeometry();
    const unroll::Step s = unroll::step({before.y(), before.height()}, twips::kPerPixel);
    const int frameExtra = before.height() - window_->height();
    window_->setFixedHeight(s.next.height - frameExtra);
    window_->move(window_->frameGeometry().x(), s.next.top);

    awaited_ = window_->windowHandle()->geometry();
    sinceRequest_.start();

    // The test is on the height read back once more, as the platform has it.
    const QRect after = window_->frameGeometry();
    if (unroll::reachedStop(after.height(), twips::kPerPixel)) efecto_->stop();
    emit animationStepped(before, after);
}
