// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the window looks, as designed: its colours, its fonts and the few
// sizes that are not a control's rectangle (those are in layout.h). The
// widgets take their look from here and from nothing else.

#include <QRgb>

namespace look {

// The design fixes a white ground for the window, the results frame, the
// fields of the first and last list and the button face, and draws what
// stands on it in black, its window-text colour. That is the system's only on
// a light desktop: a dark or inverse theme has a light one of its own, which
// would vanish on the fixed white, so the black is fixed with the white.
inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kBlack = 0x000000;
// The results: the three values in navy, the tolerance in a dark red.
inline constexpr QRgb kValueInk = 0x000080;
inline constexpr QRgb kToleranceInk = 0xC00000;
// The results frame's edge, and how far its caption is set into it, in pixels.
inline constexpr QRgb kFrameEdge = 0xA0A0A0;
inline constexpr int kCaptionDrop = 6;
inline constexpr int kCaptionIndent = 6;

// A font as designed: a Windows family, which fonts.cpp stands in for where
// it is missing, and its size in points.
struct Font {
    const char* family;
    double points;
};
// The dialog font, which every control takes unless it says otherwise: at 8
// points the labels end just left of the lists.
inline constexpr Font kDialogFont{"MS Sans Serif", 8};
inline constexpr Font kHeadingFont{"Segoe UI", 15.75};
inline constexpr Font kResultsFont{"MS Sans Serif", 13.5};

// The ring a control that has the focus draws along its edge, in pixels:
// WCAG 2.4.13's two.
inline constexpr int kFocusRingWidth = 2;

// The leader lines' width, in pixels.
inline constexpr int kLineWidth = 3;
// How many entries an opened list shows before it scrolls: all ten colours.
inline constexpr int kListRowsShown = 10;

}  // namespace look
