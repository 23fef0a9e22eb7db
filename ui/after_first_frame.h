// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Work a window does not need for its first frame, done once that frame is
// on screen: the first frame waits for nothing it does not show.

#include <functional>

class QWidget;

// Calls `then` once, from the event loop, right after the first frame of
// `window` has been painted on screen (its first paint while exposed, and
// the flush of that paint). Nothing is called if the window goes first.
void afterFirstFrame(QWidget& window, std::function<void()> then);
