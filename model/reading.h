// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reading: the state of a resistor's four bands as the user has set them,
// and the calculation of its value. This is the heart of the program and has
// no window code in it. The window passes every picked name in here and
// applies the band change that comes back; it never decides anything itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/colour_tables.h"
#include "model/number_text.h"

namespace colorcode {

// What a choice asks the window to do to one band.
struct BandChange {
    enum class Effect {
        Recolour,        // set the fill colour
        ShowWithColour,  // make the band visible, then set its fill colour
        Hide,            // make the band invisible; its colour stays as it was
    };

    int band = 0;  // 0 to 3, left to right
    Effect effect = Effect::Recolour;
    Colour colour{};  // meaningless for Hide, and then always black
    // The name of the table row that was chosen, for telling the user (a
    // screen reader, say) what the band now shows.
    std::string_view name;

    friend bool operator==(const BandChange&, const BandChange&) = default;
};

// The four result texts of a calculation, in the order they are shown.
struct Results {
    std::string ohms;
    std::string kiloOhms;
    std::string megaOhms;
    std::string tolerance;

    friend bool operator==(const Results&, const Results&) = default;
};

class Reading {
public:
    // A fresh reading is already reset: 0, 0, ×1, 5 %, and no value yet.
    Reading() { reset(); }

    // Each choice takes the text the user picked. A name from the list changes
    // the reading and says which band to repaint; any other text, whatever its
    // bytes, changes nothing and returns nothing.
    std::optional<BandChange> chooseFirst(std::string_view text);
    std::optional<BandChange> chooseSecond(std::string_view text);
    std::optional<BandChange> chooseMultiplier(std::string_view text);
    std::optional<BandChange> chooseTolerance(std::string_view text);

    // Computes valor and returns its texts in ohms, kilo-ohms and mega-ohms,
    // and the tolerance, e.g. "4700", "4.7", "0.0047", "± 5%".
    Results calculate(std::string_view decimalSeparator = ".");

    // Back to 0, 0, ×1, 5 %. valor keeps the last result.
    void reset();

    // The band change that paints each band as the reading now stands, left
    // to right: the one its last choice returned, or the look of the reset
    // values (black, black, black and the gold of 5 %).
    const std::array<BandChange, 4>& bands() const { return bands_; }

    int primero() const { return primero_; }
    int segundo() const { return segundo_; }
    double multiplicador() const { return multiplicador_; }
    std::int16_t tolerancia() const { return tolerancia_; }
    // The last computed resistance in ohms; empty before the first calculation.
    std::optional<double> valor() const { return valor_; }

private:
    std::optional<BandChange> chooseDigit(std::string_view text, int band, int& digit);
    // Records what a choice decided for its band and hands it back.
    BandChange keep(const BandChange& change);

    int primero_{};
    int segundo_{};
    double multiplicador_{};
    std::int16_t tolerancia_{};
    std::optional<double> valor_;
    // Kept beside the values, as each choice decided it, so a band's look is
    // never worked out a second way from the numbers.
    std::array<BandChange, 4> bands_{};
};

// "± " (U+00B1 and one blank), the percentage and "%".
std::string toleranceText(std::int16_t percent);

}  // namespace colorcode
