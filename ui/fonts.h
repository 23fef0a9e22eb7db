// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The window's fonts as designed, with the substitutes taken where the
// designed family is not installed.
namespace fonts {

// The design's dialog font, which every control takes unless it says
// otherwise; also the application's, for the opened lists and message boxes.
QFont dialog();
// The heading above the resistor.
QFont heading();
// The results frame's boxes.
QFont results();

}  // namespace fonts
