// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "tests/model/param_tag.h"
#include "ui/display_choice.h"

namespace {

struct Environment {
    const char* tag;
    bool platformChosen;  // QT_QPA_PLATFORM
    bool x11;             // DISPLAY
    bool wayland;         // WAYLAND_DISPLAY
    DisplayChoice expected;
};

class DisplayChoiceTest : public testing::TestWithParam<Environment> {};

TEST_P(DisplayChoiceTest, FromTheEnvironment) {
    const Environment& e = GetParam();
    EXPECT_EQ(chooseDisplay(e.platformChosen, e.x11, e.wayland), e.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayChoiceTest,
    testing::Values(
        Environment{"nothing", false, false, false, DisplayChoice::None},
        Environment{"x11_only", false, true, false, DisplayChoice::AsQtChooses},
        // Without XWayland there is nothing better than Wayland itself.
        Environment{"wayland_only", false, false, true, DisplayChoice::AsQtChooses},
        Environment{"wayland_with_xwayland", false, true, true, DisplayChoice::UseXWayland},
        // The user's choice stands, even with no display in sight.
        Environment{"chosen_with_both", true, true, true, DisplayChoice::AsQtChooses},
        Environment{"chosen_with_none", true, false, false, DisplayChoice::AsQtChooses}),
    ByTag{});

}  // namespace
