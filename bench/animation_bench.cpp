// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The opening animation, timed on the display DISPLAY names (Xvfb with
// openbox in bench/run.sh).
//
// Each run builds a fresh MainWindow as the program builds it (what the first
// frame does not show done after it), shows it, counts animationStepped()
// (one per step that changed the window) until the animation reports done(),
// and deletes the window again. Three times are taken with one QElapsedTimer:
// show() to the first step (the lead-in, mostly the window manager mapping
// the window and telling its frame), the first to the last step, and show()
// to the last step, which is the animation's whole duration as the user sees
// it.
//
// Every run must unroll from a strip to the working height; one that does not
// ends the benchmark with a message and status 1.
//
// Usage: animation_bench [--runs N] [--verbose]
// Prints medians over the runs and last the line "animation N steps in T ms".

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRect>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "ui/app_setup.h"
#include "ui/main_window.h"
#include "ui/twips.h"
#include "ui/unroll.h"

namespace {

constexpr int kTimeoutMs = 20000;

// A strip is its client area of 30 twips and a title bar: well under this.
constexpr double kStripBelowTwips = 1500;

struct Run {
    int steps = 0;
    int firstHeight = 0;  // outer, before the first step
    double leadInMs = 0;
    double stepsMs = 0;  // first to last step
    double totalMs = 0;  // show() to last step
    int finalHeight = 0;
};

std::optional<Run> runOnce() {
    auto window = std::make_unique<MainWindow>(MainWindow::Build::FirstFrameFirst);
    const auto* unroll = window->findChild<Unroll*>(QString(), Qt::FindDirectChildrenOnly);
    if (!unroll) {
        std::fprintf(stderr, "animation_bench: the window has no opening animation\n");
        return std::nullopt;
    }

    Run run;
    QElapsedTimer clock;
    qint64 firstNs = -1, lastNs = -1;
    QEventLoop loop;
    QObject::connect(unroll, &Unroll::animationStepped, &loop,
                     [&](const QRect& before, const QRect& after) {
                         lastNs = clock.nsecsElapsed();
                         if (firstNs < 0) {
                             firstNs = lastNs;
                             run.firstHeight = before.height();
                         }
                         ++run.steps;
                         run.finalHeight = after.height();
                     });
    QObject::connect(unroll, &Unroll::done, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, [&loop] { loop.exit(1); });

    clock.start();
    window->show();
    if (!unroll->isDone() && loop.exec() != 0) {
        std::fprintf(stderr, "animation_bench: Efecto still running after %d ms\n", kTimeoutMs);
        return std::nullopt;
    }
    // A run that did not unroll from a strip to the working height measured
    // something else: the benchmark fails rather than report it.
    const double twipsPerPixel = twips::kPerPixel / window->devicePixelRatio();
    if (run.steps == 0 || run.firstHeight * twipsPerPixel >= kStripBelowTwips ||
        run.finalHeight * twipsPerPixel < unroll::kStopHeightTwips) {
        std::fprintf(stderr,
                     "animation_bench: the window did not unroll from a strip: %d steps from "
                     "%d px to %d px outer height\n",
                     run.steps, run.firstHeight, run.finalHeight);
        return std::nullopt;
    }
    run.leadInMs = static_cast<double>(firstNs) / 1e6;
    run.stepsMs = static_cast<double>(lastNs - firstNs) / 1e6;
    run.totalMs = static_cast<double>(lastNs) / 1e6;

    window.reset();
    // Let the window manager take the window away before the next one comes.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 21;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            std::fprintf(stderr, "usage: animation_bench [--runs N] [--verbose]\n");
            return 2;
        }
    }
    if (runs < 1) return 2;

    QApplication app(argc, argv);
    setUpApplication();

    // One run first, not counted, so that fonts, pictures and the window
    // manager's first look at the program are behind us.
    if (!runOnce()) return 1;

    std::vector<double> steps, leadIn, stepsMs, total, perStep, interval;
    for (int i = 0; i < runs; ++i) {
        const auto r = runOnce();
        if (!r) return 1;
        steps.push_back(r->steps);
        leadIn.push_back(r->leadInMs);
        stepsMs.push_back(r->stepsMs);
        total.push_back(r->totalMs);
        perStep.push_back(r->totalMs / r->steps);
        interval.push_back(r->steps > 1 ? r->stepsMs / (r->steps - 1) : 0.0);
        if (verbose)
            std::printf(
                "run %2d: %d steps, lead-in %6.2f ms, steps %6.2f ms, total %6.2f ms, "
                "final outer height %d px\n",
                i + 1, r->steps, r->leadInMs, r->stepsMs, r->totalMs, r->finalHeight);
    }

    const double n = median(steps);
    const double t = median(total);
    std::printf("medians of %d runs:\n", runs);
    std::printf("  steps                        %g (min %g, max %g)\n", n,
                *std::min_element(steps.begin(), steps.end()),
                *std::max_element(steps.begin(), steps.end()));
    std::printf("  show() to first step         %8.2f ms\n", median(leadIn));
    std::printf("  first to last step           %8.2f ms\n", median(stepsMs));
    std::printf("  show() to last step          %8.2f ms\n", t);
    std::printf("  ms per step (total / steps)  %8.3f ms\n", median(perStep));
    std::printf("  ms between steps             %8.3f ms\n", median(interval));
    std::printf("animation %g steps in %.1f ms\n", n, t);
    return 0;
}
