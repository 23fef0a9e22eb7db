// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "tests/model/param_tag.h"

#include <limits>
#include <string>

#include "model/number_text.h"

namespace colorcode {
namespace {

// Checks the exact text numberText gives for a double and a decimal separator. Finite values come
// from a table in which each row runs as its own test; infinities and NaN have a separate test
// below. The rows expect at most 15 significant digits, no exponent for large or small values, and
// no zeros left hanging after the separator.
struct NumberCase {
    const char* tag;
    double value;
    const char* separator;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. Without it a failure would print the row as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.tag; }

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesGeneralDecimalForm) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(numberText(c.value, c.separator), c.expected);
}

// Tags become test names, so they must be unique and hold only letters, digits and underscores.
// The multibyte literal is split because a hex escape swallows every hex digit after it, and 0047
// would join \xAB.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    testing::Values(NumberCase{"zero", 0.0, ".", "0"}, NumberCase{"negative_zero", -0.0, ".", "0"},
                    NumberCase{"whole_has_no_separator", 4700.0, ".", "4700"},
                    NumberCase{"largest_reading", 99e9, ".", "99000000000"},
                    NumberCase{"no_trailing_zeros", 2.5, ".", "2.5"},
                    NumberCase{"division_tail_hidden", 4700.0 / 1000000.0, ".", "0.0047"},
                    // 0.1 + 0.2 is 0.30000000000000004 in binary; 15 digits hide the tail.
                    NumberCase{"binary_tail_hidden", 0.1 + 0.2, ".", "0.3"},
                    NumberCase{"fifteen_digits_rounded", 1.0 / 3.0, ".", "0.333333333333333"},
                    NumberCase{"rounds_to_nearest", 2.0 / 3.0, ".", "0.666666666666667"},
                    // Beyond 15 significant digits the value is rounded, and zeros fill the rest.
                    NumberCase{"big_rounded", 123456789012345678.0, ".", "123456789012346000"},
                    NumberCase{"one_ohm_in_megaohms", 1e-6, ".", "0.000001"},
                    NumberCase{"below_exponent_threshold", 1.5e-5, ".", "0.000015"},
                    NumberCase{"comma_separator", 4.7, ",", "4,7"},
                    // Arabic decimal separator U+066B is two bytes of UTF-8.
                    NumberCase{"multibyte_separator", 0.0047, "\xD9\xAB",
                               "0\xD9\xAB"
                               "0047"},
                    NumberCase{"negative", -2.5, ".", "-2.5"},
                    NumberCase{"rounding_carries_into_new_digit", 9.999999999999998, ".", "10"}),
    ByTag{});

// The sign of an infinity is kept, and the separator does not show up in any of the three words.
TEST(NumberText, NonFiniteValuesAreNamedNotCrashed) {
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity(), "."), "inf");
    EXPECT_EQ(numberText(-std::numeric_limits<double>::infinity(), "."), "-inf");
    EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN(), "."), "nan");
}

}  // namespace
}  // namespace colorcode
