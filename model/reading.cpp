// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/reading.h"

namespace colorcode {

namespace {

BandChange digitBand(int band, const ColourRow& row) {
    return BandChange{band, BandChange::Effect::Recolour, row.band, row.name};
}

BandChange toleranceBand(const ToleranceRow& row) {
    if (!row.band) return BandChange{3, BandChange::Effect::Hide, Colour{}, row.name};
    return BandChange{3, BandChange::Effect::ShowWithColour, *row.band, row.name};
}

// The rows a reset reading stands on: black (0, and ×1) on the first three
// bands, gold (5 %) on the fourth.
constexpr std::size_t kResetColour = 1;
constexpr std::size_t kResetTolerance = 3;

}  // namespace

BandChange Reading::keep(const BandChange& change) {
    bands_[static_cast<std::size_t>(change.band)] = change;
    return change;
}

std::optional<BandChange> Reading::chooseDigit(std::string_view text, int band, int& digit) {
    const auto pos = colores().find(text);
    if (!pos) return std::nullopt;
    const ColourRow& row = colores().row(*pos);
    digit = row.digit;
    return keep(digitBand(band, row));
}

std::optional<BandChange> Reading::chooseFirst(std::string_view text) {
    return chooseDigit(text, 0, primero_);
}

std::optional<BandChange> Reading::chooseSecond(std::string_view text) {
    return chooseDigit(text, 1, segundo_);
}

std::optional<BandChange> Reading::chooseMultiplier(std::string_view text) {
    const auto pos = colores().find(text);
    if (!pos) return std::nullopt;
    const ColourRow& row = colores().row(*pos);
    multiplicador_ = row.multiplier;
    return keep(digitBand(2, row));
}

std::optional<BandChange> Reading::chooseTolerance(std::string_view text) {
    const auto pos = tolerancias().find(text);
    if (!pos) return std::nullopt;
    const ToleranceRow& row = tolerancias().row(*pos);
    tolerancia_ = row.percent;
    return keep(toleranceBand(row));
}

Results Reading::calculate(std::string_view decimalSeparator) {
    // The two digits read as one two-digit number, first digit first: 0 and 7
    // make 7, not 70. Both factors are small exact integers in a double, so
    // the product is exact too (at most 99 × 10^9).
    const double number = 10.0 * primero_ + segundo_;
    const double value = number * multiplicador_;
    valor_ = value;
    return Results{numberText(value, decimalSeparator),
                   numberText(value / 1000.0, decimalSeparator),
                   numberText(value / 1000000.0, decimalSeparator), toleranceText(tolerancia_)};
}

void Reading::reset() {
    const ColourRow& black = colores().row(kResetColour);
    const ToleranceRow& gold = tolerancias().row(kResetTolerance);
    primero_ = black.digit;
    segundo_ = black.digit;
    multiplicador_ = black.multiplier;
    tolerancia_ = gold.percent;
    bands_ = {digitBand(0, black), digitBand(1, black), digitBand(2, black), toleranceBand(gold)};
}

std::string toleranceText(std::int16_t percent) {
    return "\xC2\xB1 " + std::to_string(percent) + "%";
}

}  // namespace colorcode
