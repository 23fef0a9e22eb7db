// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/reading.h"

namespace colorcode {

std::optional<BandChange> Reading::chooseDigit(std::string_view text, int band, int& digit) {
    const auto pos = colores().find(text);
    if (!pos) return std::nullopt;
    const ColourRow& row = colores().row(*pos);
    digit = row.digit;
    return BandChange{band, BandChange::Effect::Recolour, row.band, row.name};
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
    return BandChange{2, BandChange::Effect::Recolour, row.band, row.name};
}

std::optional<BandChange> Reading::chooseTolerance(std::string_view text) {
    const auto pos = tolerancias().find(text);
    if (!pos) return std::nullopt;
    const ToleranceRow& row = tolerancias().row(*pos);
    tolerancia_ = row.percent;
    if (!row.band) return BandChange{3, BandChange::Effect::Hide, Colour{}, row.name};
    return BandChange{3, BandChange::Effect::ShowWithColour, *row.band, row.name};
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
    primero_ = 0;
    segundo_ = 0;
    multiplicador_ = 1.0;
    tolerancia_ = 5;
}

std::array<BandChange, 4> Reading::bands() const {
    const auto digitBand = [](int band, int digit) {
        const ColourRow& row = colores().row(static_cast<std::size_t>(digit) + 1);
        return BandChange{band, BandChange::Effect::Recolour, row.band, row.name};
    };
    // The multiplier and the tolerance are kept as their values, which are
    // unique in their tables; the row that holds the value is the one chosen.
    const ColourRow* multiplier = &colores().row(1);
    for (std::size_t p = 1; p <= colores().count(); ++p)
        if (colores().row(p).multiplier == multiplicador_) multiplier = &colores().row(p);
    const ToleranceRow* tolerance = &tolerancias().row(1);
    for (std::size_t p = 1; p <= tolerancias().count(); ++p)
        if (tolerancias().row(p).percent == tolerancia_) tolerance = &tolerancias().row(p);

    const BandChange fourth =
        tolerance->band
            ? BandChange{3, BandChange::Effect::ShowWithColour, *tolerance->band, tolerance->name}
            : BandChange{3, BandChange::Effect::Hide, Colour{}, tolerance->name};
    return {digitBand(0, primero_), digitBand(1, segundo_),
            BandChange{2, BandChange::Effect::Recolour, multiplier->band, multiplier->name},
            fourth};
}

std::string toleranceText(std::int16_t percent) {
    return "\xC2\xB1 " + std::to_string(percent) + "%";
}

}  // namespace colorcode
