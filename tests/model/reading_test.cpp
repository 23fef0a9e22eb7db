// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "tests/model/param_tag.h"

#include <cstdint>
#include <string>

#include "model/reading.h"
#include "tests/design_file.h"

namespace colorcode {
namespace {

using Effect = BandChange::Effect;

// Checks Reading from the outside: colour names go in through the four choose methods, and out
// come band changes, stored fields and the four result texts. Snapshot and snap compare the whole
// stored state at once, so a test can show that a step changed one field and nothing else. The
// choose helper maps a list number 0 to 3 to the matching method, which lets one test body cover
// all four lists. Expected numbers come from integer arithmetic or literals, and band colours are
// looked up by key through design_file.
constexpr const char kCafe[] = "Caf\xC3\xA9";
// The two UTF-8 bytes of the plus-minus sign. It is a std::string so that adding a literal such as
// " 5%" concatenates; two plain literals could not be added.
const std::string kPlusMinus = "\xC2\xB1";

// The fields of a reading, for comparing one with another in a single line.
struct Snapshot {
    int primero;
    int segundo;
    double multiplicador;
    std::int16_t tolerancia;
    // Empty until the first calculate(), which is how a reading never calculated differs from one
    // whose result is 0.
    std::optional<double> valor;
    // The doubles are compared exactly, with no tolerance for error, so a multiplier that is only
    // nearly right counts as different.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The values are matched to the Snapshot fields by position, so the order here must follow the
// order of declaration there.
Snapshot snap(const Reading& r) {
    return {r.primero(), r.segundo(), r.multiplicador(), r.tolerancia(), r.valor()};
}

// Exact decimal text of n / 10^shift, written with integer arithmetic only.
std::string exactDecimal(std::uint64_t n, int shift) {
    std::string digits = std::to_string(n);
    if (shift == 0 || n == 0) return digits;
    // Pads with zeros until one digit stands before the point. For n = 7 and shift = 3, three
    // zeros go in front and give "0007", which splits into "0" and "007".
    if (static_cast<int>(digits.size()) <= shift)
        digits.insert(0, static_cast<std::size_t>(shift) + 1 - digits.size(), '0');
    // The last shift digits are the fraction and the rest is the whole part. For 4700 and shift 3
    // that is "4" and "700"; once the zeros at the end are gone, the text is "4.7".
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(shift));
    std::string frac = digits.substr(digits.size() - static_cast<std::size_t>(shift));
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    // A fraction that was all zeros has been emptied by now, so 10000 shifted by 3 gives "10" with
    // no point.
    return frac.empty() ? whole : whole + "." + frac;
}

// With nothing chosen, both digits are 0 and the multiplier is 1, so all three values read "0",
// and the default tolerance still gives 5%.
TEST(Reading, FreshReadingCalculatesZeroAndFivePercent) {
    Reading r;
    EXPECT_EQ(r.valor(), std::nullopt);
    EXPECT_EQ(r.calculate(), (Results{"0", "0", "0", kPlusMinus + " 5%"}));
    EXPECT_EQ(r.valor(), 0.0);
}

// Every one of the 1000 colour triples against exact integer arithmetic: this
// is what proves that no floating-point tail ever reaches the user.
TEST(Reading, EveryColourTripleMatchesExactArithmetic) {
    // Table positions start at 1, while the digit a colour stands for is its position minus one.
    for (std::size_t a = 1; a <= 10; ++a) {
        for (std::size_t b = 1; b <= 10; ++b) {
            for (std::size_t m = 1; m <= 10; ++m) {
                Reading r;
                ASSERT_TRUE(r.chooseFirst(colores().name(a)));
                ASSERT_TRUE(r.chooseSecond(colores().name(b)));
                ASSERT_TRUE(r.chooseMultiplier(colores().name(m)));
                // Position 5, position 8 and multiplier position 3 give 10 * 4 + 7 = 47, then two
                // factors of ten make 4700. The largest case, 99 followed by nine zeros, fits
                // easily in 64 bits.
                std::uint64_t n = 10 * (a - 1) + (b - 1);
                for (std::size_t i = 1; i < m; ++i) n *= 10;

                const Results res = r.calculate();
                // Names the failing triple by its table positions, not by its digits.
                const auto where = testing::Message() << a << "," << b << "," << m;
                // Exact equality is fair here: every n is a whole number far below 2^53, so the
                // cast to double loses nothing.
                ASSERT_EQ(r.valor(), static_cast<double>(n)) << where;
                ASSERT_EQ(res.ohms, exactDecimal(n, 0)) << where;
                ASSERT_EQ(res.kiloOhms, exactDecimal(n, 3)) << where;
                ASSERT_EQ(res.megaOhms, exactDecimal(n, 6)) << where;
            }
        }
    }
}

// One worked resistor: three colour names and the texts expected for ohms, kilohms, megohms and
// tolerance.
struct ExampleCase {
    const char* tag;
    const char* first;
    const char* second;
    const char* third;
    Results expected;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.tag; }

class ReadingExamples : public testing::TestWithParam<ExampleCase> {};

// The tolerance is never chosen here, so every row expects the default 5%. The ASSERTs stop a
// misspelt name from turning into a puzzling wrong result.
TEST_P(ReadingExamples, CalculatesTheFourTexts) {
    const ExampleCase& c = GetParam();
    Reading r;
    ASSERT_TRUE(r.chooseFirst(c.first));
    ASSERT_TRUE(r.chooseSecond(c.second));
    ASSERT_TRUE(r.chooseMultiplier(c.third));
    EXPECT_EQ(r.calculate(), c.expected);
}

// In the first row Amarillo is 4, Violeta is 7 and Rojo multiplies by 100, so 47 * 100 = 4700
// ohms, which is also 4.7 kilohms and 0.0047 megohms.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingExamples,
    testing::Values(ExampleCase{"yellow_violet_red",
                                "Amarillo",
                                "Violeta",
                                "Rojo",
                                {"4700", "4.7", "0.0047", kPlusMinus + " 5%"}},
                    ExampleCase{"brown_black_orange",
                                kCafe,
                                "Negro",
                                "Naranja",
                                {"10000", "10", "0.01", kPlusMinus + " 5%"}},
                    ExampleCase{"red_red_green",
                                "Rojo",
                                "Rojo",
                                "Verde",
                                {"2200000", "2200", "2.2", kPlusMinus + " 5%"}},
                    ExampleCase{"white_white_white",
                                "Blanco",
                                "Blanco",
                                "Blanco",
                                {"99000000000", "99000000", "99000", kPlusMinus + " 5%"}},
                    // A leading zero digit is dropped: 0 and 7 read as 7, not 70.
                    ExampleCase{"leading_zero",
                                "Negro",
                                "Violeta",
                                "Negro",
                                {"7", "0.007", "0.000007", kPlusMinus + " 5%"}},
                    ExampleCase{"one_ohm_plain_decimals",
                                "Negro",
                                kCafe,
                                "Negro",
                                {"1", "0.001", "0.000001", kPlusMinus + " 5%"}}),
    ByTag{});

TEST(Reading, UsesTheCallersDecimalSeparator) {
    Reading r;
    r.chooseFirst("Amarillo");
    r.chooseSecond("Violeta");
    r.chooseMultiplier("Rojo");
    // The ohms text is a whole number and has no separator, so the comma can only show in the
    // other two values.
    EXPECT_EQ(r.calculate(","), (Results{"4700", "4,7", "0,0047", kPlusMinus + " 5%"}));
}

// A single choice and the band change it must return. The list number is also the band index
// expected in the result.
struct ChoiceCase {
    const char* tag;
    int list;  // 0..3: first, second, multiplier, tolerance
    std::string text;
    BandChange expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.tag; }

// Any number other than 0, 1 or 2 goes to the tolerance list, so callers must keep to 0 to 3. An
// empty result means that the name was not in that list.
std::optional<BandChange> choose(Reading& r, int list, std::string_view text) {
    switch (list) {
        case 0:
            return r.chooseFirst(text);
        case 1:
            return r.chooseSecond(text);
        case 2:
            return r.chooseMultiplier(text);
        default:
            return r.chooseTolerance(text);
    }
}

class ChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, ReturnsTheBandChange) {
    const ChoiceCase& c = GetParam();
    Reading r;
    EXPECT_EQ(choose(r, c.list, c.text), c.expected);
    // Choosing the same name again leaves the reading as it is and says the same.
    const Snapshot after = snap(r);
    EXPECT_EQ(choose(r, c.list, c.text), c.expected);
    EXPECT_EQ(snap(r), after);
}

// The first three bands are only recoloured. A tolerance choice uses ShowWithColour, since a
// previous Nada may have hidden that band, and Nada itself gives Hide with a default Colour.
INSTANTIATE_TEST_SUITE_P(
    Bands, ChoiceTest,
    testing::Values(
        ChoiceCase{"first_red",
                   0,
                   "Rojo",
                   {0, Effect::Recolour, Colour::fromRgb(design_file::rgb("band.Rojo")), "Rojo"}},
        ChoiceCase{
            "second_white",
            1,
            "Blanco",
            {1, Effect::Recolour, Colour::fromRgb(design_file::rgb("band.Blanco")), "Blanco"}},
        ChoiceCase{"third_brown",
                   2,
                   kCafe,
                   {2, Effect::Recolour,
                    Colour::fromRgb(design_file::rgb(std::string("band.") + kCafe)), kCafe}},
        ChoiceCase{"tolerance_gold",
                   3,
                   "Dorado",
                   {3, Effect::ShowWithColour, Colour::fromRgb(design_file::rgb("band.Dorado")),
                    "Dorado"}},
        ChoiceCase{
            "tolerance_silver",
            3,
            "Plata",
            {3, Effect::ShowWithColour, Colour::fromRgb(design_file::rgb("band.Plata")), "Plata"}},
        ChoiceCase{"tolerance_none_hides", 3, "Nada", {3, Effect::Hide, Colour{}, "Nada"}}),
    ByTag{});

// Snapshots are taken after each choice, so a method that also wrote to a neighbour's field would
// fail at that step. The value stays empty throughout because calculate() is never called.
TEST(Reading, ChoicesSetOnlyTheirOwnField) {
    Reading r;
    r.chooseFirst("Amarillo");
    EXPECT_EQ(snap(r), (Snapshot{4, 0, 1.0, 5, {}}));
    r.chooseSecond("Violeta");
    EXPECT_EQ(snap(r), (Snapshot{4, 7, 1.0, 5, {}}));
    r.chooseMultiplier("Rojo");
    EXPECT_EQ(snap(r), (Snapshot{4, 7, 100.0, 5, {}}));
    // The same name can stand in both tables: here it means 1 percent, while in a digit list it
    // means the digit 1.
    r.chooseTolerance(kCafe);
    EXPECT_EQ(snap(r), (Snapshot{4, 7, 100.0, 1, {}}));
    // A colour name in the tolerance list, and the other way round, are no match.
    EXPECT_EQ(r.chooseTolerance("Negro"), std::nullopt);
    EXPECT_EQ(r.chooseFirst("Dorado"), std::nullopt);
    // After the two failed choices every field must still hold what the last successful ones left.
    EXPECT_EQ(snap(r), (Snapshot{4, 7, 100.0, 1, {}}));
}

// Hiding the band must not be a one-way step: Plata has to return a change that shows the band as
// well as colouring it.
TEST(Reading, NadaThenPlataShowsTheBandAgain) {
    Reading r;
    EXPECT_EQ(r.chooseTolerance("Nada")->effect, Effect::Hide);
    EXPECT_EQ(r.calculate().tolerance, kPlusMinus + " 20%");
    EXPECT_EQ(r.chooseTolerance("Plata"),
              (BandChange{3, Effect::ShowWithColour,
                          Colour::fromRgb(design_file::rgb("band.Plata")), "Plata"}));
    EXPECT_EQ(r.tolerancia(), 10);
    EXPECT_EQ(r.calculate().tolerance, kPlusMinus + " 10%");
}

// A repeated Nada must not act as a toggle; the second call returns the same Hide change as the
// first.
TEST(Reading, NadaTwiceStaysHiddenAtTwentyPercent) {
    Reading r;
    EXPECT_EQ(r.chooseTolerance("Nada"), (BandChange{3, Effect::Hide, Colour{}, "Nada"}));
    EXPECT_EQ(r.chooseTolerance("Nada"), (BandChange{3, Effect::Hide, Colour{}, "Nada"}));
    EXPECT_EQ(r.tolerancia(), 20);
}

TEST(Reading, ChoicesAfterCalculateLeaveTheResultsAlone) {
    Reading r;
    r.chooseFirst("Rojo");
    r.chooseSecond("Rojo");
    r.chooseMultiplier("Verde");
    // Results is kept by value, so the texts can be compared after further choices have been made.
    const Results first = r.calculate();
    r.chooseFirst("Blanco");
    r.chooseTolerance("Nada");
    EXPECT_EQ(r.valor(), 2200000.0);  // valor changes only at the next Calculate
    EXPECT_EQ(first.ohms, "2200000");
    // The new calculation uses all choices made since: 9 and 2 with a multiplier of 100000 give
    // 9200000, and Nada gives 20%.
    EXPECT_EQ(r.calculate(), (Results{"9200000", "9200", "9.2", kPlusMinus + " 20%"}));
}

// Gris is 8, Azul is 6 and Blanco multiplies by 10^9, so the value is 86e9. Reset returns digits,
// multiplier and tolerance to their defaults, but that value stays.
TEST(Reading, ResetRestoresTheStartButKeepsValor) {
    Reading r;
    r.chooseFirst("Gris");
    r.chooseSecond("Azul");
    r.chooseMultiplier("Blanco");
    r.chooseTolerance("Rojo");
    r.calculate();
    r.reset();
    EXPECT_EQ(snap(r), (Snapshot{0, 0, 1.0, 5, 86e9}));
}

// bands() needs neither a choice nor a calculation first, and it works on a const Reading.
TEST(Reading, FreshBandsAreBlackBlackBlackAndGold) {
    const Reading r;
    const Colour black = Colour::fromRgb(design_file::rgb("band.Negro"));
    EXPECT_EQ(r.bands(),
              (std::array<BandChange, 4>{
                  BandChange{0, Effect::Recolour, black, "Negro"},
                  BandChange{1, Effect::Recolour, black, "Negro"},
                  BandChange{2, Effect::Recolour, black, "Negro"},
                  BandChange{3, Effect::ShowWithColour,
                             Colour::fromRgb(design_file::rgb("band.Dorado")), "Dorado"}}));
}

TEST(Reading, BandsRepeatWhatTheLastChoiceOfEachSaid) {
    // Every name of every list, chosen on top of what came before: each band
    // then stands as the change its own last choice returned.
    Reading r;
    // Starts as the fresh bands; each choice then replaces only its own slot. Comparing all four
    // slots every time also catches a choice that disturbs another band.
    std::array<BandChange, 4> last = r.bands();
    for (int list = 0; list < 4; ++list) {
        // The tolerance table has its own length and names, so list 3 must take both from there.
        const std::size_t count = list == 3 ? tolerancias().count() : colores().count();
        for (std::size_t p = 1; p <= count; ++p) {
            const std::string_view name = list == 3 ? tolerancias().name(p) : colores().name(p);
            const std::optional<BandChange> change = choose(r, list, name);
            // Must be an ASSERT, because the optional is dereferenced on the next line.
            ASSERT_TRUE(change.has_value()) << name;
            last[static_cast<std::size_t>(list)] = *change;
            EXPECT_EQ(r.bands(), last) << name;
        }
    }
    // Nada, the last tolerance, is a hidden band.
    EXPECT_EQ(r.bands()[3].effect, Effect::Hide);
    r.reset();
    EXPECT_EQ(r.bands(), Reading().bands());
}

// Text that matches no name, whatever its bytes, changes nothing in any list.
struct BadInput {
    const char* tag;
    // A std::string, not a char pointer, so that a NUL inside the text and its true length reach
    // the choose methods.
    std::string text;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.tag; }

class BadInputTest : public testing::TestWithParam<BadInput> {};

// Starts from choices that differ from the defaults, so bad input that reset the reading would be
// noticed too, not just bad input that picked something.
TEST_P(BadInputTest, NoMatchNoChange) {
    Reading r;
    r.chooseFirst("Amarillo");
    r.chooseTolerance("Plata");
    const Snapshot before = snap(r);
    for (int list = 0; list < 4; ++list) EXPECT_EQ(choose(r, list, GetParam().text), std::nullopt);
    EXPECT_EQ(snap(r), before);
    // Only the first digit was set: 4 and 0 with multiplier 1 give 40 ohms, and Plata gives 10%.
    EXPECT_EQ(r.calculate(), (Results{"40", "0.04", "0.00004", kPlusMinus + " 10%"}));
}

// The explicit lengths matter for the NUL rows. Without them the constructor would stop at the
// NUL, and "Rojo\0" would become the valid name "Rojo".
INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest,
                         testing::Values(BadInput{"empty", std::string()},
                                         BadInput{"million_chars", std::string(1000000, 'R')},
                                         BadInput{"truncated_utf8", std::string("Roj\xC3", 4)},
                                         BadInput{"invalid_utf8", std::string("\xFF\xFE\x80")},
                                         BadInput{"nul_after", std::string("Rojo\0", 5)},
                                         BadInput{"nul_before", std::string("\0Rojo", 5)},
                                         BadInput{"line_end", std::string("Rojo\r\n")}),
                         ByTag{});

}  // namespace
}  // namespace colorcode
