// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The focus, drawn by each control that can hold it, along the inside of its
// own edge: a ring of look::kFocusRingWidth pixels in black or white,
// whichever stands out more from the control's ground. The style's own sign
// of the focus is not enough everywhere: a read-only box shows none once its
// selection is gone, and Fusion's one-pixel ring round the lists and the
// button changes its edge by 2.66:1 only. The ring covers the control's edge
// and nothing else, so a control without the focus looks as it always did.

class QWidget;

namespace focus_ring {

// At the end of a control's paintEvent: draws the ring while it has the focus.
void paint(QWidget* control);

}  // namespace focus_ring
