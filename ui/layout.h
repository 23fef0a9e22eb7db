// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where every control of the window lies, as designed, in twips (see
// twips.h). The window is built from these tables and from nothing else:
// each control gets its objectName and its rectangle from its row here.

#include <algorithm>
#include <array>
#include <string_view>

namespace layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Control {
    std::string_view name;  // the control's objectName
    Rect twips;             // in its parent: the window, or the results frame
};

// The client area is as wide as this for good; it opens this tall and the
// opening animation unrolls it (see unroll.h).
inline constexpr int kClientWidth = 8025;
inline constexpr int kStripHeight = 30;

inline constexpr std::array kControls{
    // In the window, back to front.
    Control{"Image1", {960, 1080, 6510, 2160}},
    Control{"franjas(0)", {3525, 1320, 255, 1590}},
    Control{"franjas(1)", {3885, 1320, 255, 1590}},
    Control{"franjas(2)", {4245, 1320, 255, 1590}},
    Control{"franjas(3)", {4680, 1320, 255, 1590}},
    // Labels size themselves to their text; only their top-left corner is kept.
    Control{"Label1", {600, 4080, 885, 195}},
    Control{"Label2", {360, 4560, 1095, 195}},
    Control{"Label3", {480, 5040, 960, 195}},
    Control{"Label4", {645, 5520, 795, 195}},
    Control{"Label6", {1560, 240, 4530, 450}},
    Control{"cmbcolor1", {1680, 3960, 1455, 315}},
    Control{"cmbcolor2", {1680, 4440, 1455, 315}},
    Control{"cmbcolor3", {1680, 4920, 1455, 315}},
    Control{"cmbtolerancia", {1680, 5400, 1455, 315}},
    Control{"cmdcalcular", {5400, 5760, 2175, 615}},
    Control{"tabla", {5040, 3240, 2535, 2295}},
    // In the results frame, from its own corner.
    Control{"Image4", {1320, 240, 780, 660}},
    Control{"Image2", {1320, 720, 900, 660}},
    Control{"Image3", {1320, 1200, 1020, 660}},
    Control{"txtO", {240, 360, 1215, 375}},
    Control{"TxtKO", {240, 840, 1215, 375}},
    Control{"TxtMO", {240, 1320, 1215, 375}},
    Control{"TxtTol", {1080, 1800, 975, 375}},
    Control{"Label5", {240, 1920, 795, 195}},
};

// A misspelt name is no constant expression, so it fails to compile.
consteval const Control& control(std::string_view name) {
    for (const Control& c : kControls)
        if (c.name == name) return c;
    throw "no control of that name in the layout";
}

// How tall the client area must be for each of the window's own controls to
// be whole: the lowest bottom edge among them ("Calcular"'s). The results
// frame's children are placed in the frame and come after it in the table.
consteval int clientHeightNeeded() {
    int bottom = 0;
    for (const Control& c : kControls) {
        bottom = std::max(bottom, c.twips.top + c.twips.height);
        if (c.name == "tabla") break;
    }
    return bottom;
}

// The leader lines, by their two end points.
struct Line {
    std::string_view name;
    int x1;
    int y1;
    int x2;
    int y2;
};

inline constexpr std::array kLines{
    // Down from under each band ...
    Line{"Line1", 3600, 3120, 3600, 4080},
    Line{"Line2", 3960, 3120, 3960, 4560},
    Line{"Line3", 4320, 3120, 4320, 5040},
    Line{"Line4", 4800, 3120, 4800, 5520},
    // ... and left to the list it belongs to, ending under the list's edge.
    Line{"Line5", 3600, 4080, 3000, 4080},
    Line{"Line6", 3960, 4560, 2880, 4560},
    Line{"Line7", 4320, 5040, 2760, 5040},
    Line{"Line8", 4800, 5520, 2880, 5520},
};

}  // namespace layout
