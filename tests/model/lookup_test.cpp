// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "tests/model/param_tag.h"

#include <optional>
#include <string>
#include <vector>

#include "model/colour_tables.h"
#include "tests/design_file.h"

namespace colorcode {
namespace {

struct LookupCase {
    const char* tag;
    std::string text;
    std::optional<std::size_t> colourPos;
    std::optional<std::size_t> tolerancePos;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.tag; }

class LookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsExactlyTheWholeName) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(colores().find(c.text), c.colourPos);
    EXPECT_EQ(tolerancias().find(c.text), c.tolerancePos);
}

constexpr const char kCafe[] = "Caf\xC3\xA9";

INSTANTIATE_TEST_SUITE_P(
    EveryName, LookupTest,
    testing::Values(LookupCase{"Negro", "Negro", 1, {}},
                    // "Café" and "Rojo" stand in both lists, at different positions.
                    LookupCase{"Cafe_precomposed", kCafe, 2, 1}, LookupCase{"Rojo", "Rojo", 3, 2},
                    LookupCase{"Naranja", "Naranja", 4, {}},
                    LookupCase{"Amarillo", "Amarillo", 5, {}}, LookupCase{"Verde", "Verde", 6, {}},
                    LookupCase{"Azul", "Azul", 7, {}}, LookupCase{"Violeta", "Violeta", 8, {}},
                    LookupCase{"Gris", "Gris", 9, {}}, LookupCase{"Blanco", "Blanco", 10, {}},
                    LookupCase{"Dorado", "Dorado", {}, 3}, LookupCase{"Plata", "Plata", {}, 4},
                    LookupCase{"Nada", "Nada", {}, 5}),
    ByTag{});

INSTANTIATE_TEST_SUITE_P(
    NearMisses, LookupTest,
    testing::Values(LookupCase{"lower_case", "rojo", {}, {}},
                    LookupCase{"upper_case", "ROJO", {}, {}},
                    LookupCase{"trailing_blank", "Rojo ", {}, {}},
                    LookupCase{"leading_blank", " Negro", {}, {}},
                    LookupCase{"missing_accent", "Cafe", {}, {}},
                    // e followed by U+0301 looks the same but is not the same text.
                    LookupCase{"combining_accent", "Cafe\xCC\x81", {}, {}},
                    // "Oro" is only the list's initial text; the gold entry is "Dorado".
                    LookupCase{"Oro", "Oro", {}, {}}, LookupCase{"prefix", "Roj", {}, {}},
                    LookupCase{"longer", "Rojos", {}, {}}, LookupCase{"empty", "", {}, {}}),
    ByTag{});

// The lists' names as the design gives them, in tests/design.txt.
TEST(NameLists, CountsAndOrderAsTheListsAreFilled) {
    const std::vector<std::string> colours = design_file::words("colours");
    ASSERT_EQ(colours.size(), 10u);
    ASSERT_EQ(colores().count(), colours.size());
    for (std::size_t p = 1; p <= colours.size(); ++p)
        EXPECT_EQ(colores().name(p), colours[p - 1]) << p;

    const std::vector<std::string> tolerances = design_file::words("tolerances");
    ASSERT_EQ(tolerances.size(), 5u);
    ASSERT_EQ(tolerancias().count(), tolerances.size());
    for (std::size_t p = 1; p <= tolerances.size(); ++p)
        EXPECT_EQ(tolerancias().name(p), tolerances[p - 1]) << p;
    // The file is UTF-8, as the names are: "Café" is the precomposed é.
    EXPECT_EQ(colours[1], kCafe);
}

TEST(NameLists, RowsCarryTheirColoursAndNumbers) {
    double multiplier = 1;
    for (std::size_t p = 1; p <= 10; ++p) {
        const ColourRow& row = colores().row(p);
        EXPECT_EQ(row.band.rgb(), design_file::rgb("band." + std::string(row.name))) << row.name;
        EXPECT_EQ(row.digit, static_cast<int>(p) - 1) << row.name;
        EXPECT_EQ(row.multiplier, multiplier) << row.name;  // exact: powers of ten up to 10^9
        multiplier *= 10;
    }

    const ToleranceList& t = tolerancias();
    EXPECT_EQ(t.row(1).band, Colour::fromRgb(design_file::rgb(std::string("band.") + kCafe)));
    EXPECT_EQ(t.row(2).band, Colour::fromRgb(design_file::rgb("band.Rojo")));
    EXPECT_EQ(t.row(3).band, Colour::fromRgb(design_file::rgb("band.Dorado")));
    EXPECT_EQ(t.row(4).band, Colour::fromRgb(design_file::rgb("band.Plata")));
    EXPECT_EQ(t.row(5).band, std::nullopt);  // "Nada": no band at all
    const int percents[] = {1, 2, 5, 10, 20};
    for (std::size_t p = 1; p <= 5; ++p) EXPECT_EQ(t.row(p).percent, percents[p - 1]);

    // The names both lists share are painted alike in both.
    EXPECT_EQ(colores().row(2).band, *t.row(1).band);
    EXPECT_EQ(colores().row(3).band, *t.row(2).band);
}

}  // namespace
}  // namespace colorcode
