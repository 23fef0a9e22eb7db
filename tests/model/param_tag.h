// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each parameterised case by its `tag`, so a failure says which row broke.
struct ByTag {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& row) const {
        return row.param.tag;
    }
};
