// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The vocabulary of a four-band resistor: the ten colour names that the value
// bands can carry and the five choices for the tolerance band, each with the
// fill colour its band is painted with and the number it stands for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace colorcode {

// A 24-bit RGB value, #RRGGBB.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Colour fromRgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    constexpr std::uint32_t rgb() const {
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }
    friend constexpr bool operator==(Colour, Colour) = default;
};

struct ColourRow {
    std::string_view name;  // UTF-8
    Colour band;
    int digit;          // position - 1
    double multiplier;  // 10 to the digit; every one is exact in a double
};

struct ToleranceRow {
    std::string_view name;       // UTF-8
    std::optional<Colour> band;  // empty: the band is hidden
    std::int16_t percent;
};

// A fixed, ordered list of names whose positions count from 1. Lookup is by
// exact equality of the whole UTF-8 text: case, accents and blanks count, and
// nothing is trimmed or normalised, so "Cafe" or a decomposed "Café" do not
// match. The bytes are compared as they are, so any input is safe to pass.
template <typename Row>
class NameList {
public:
    constexpr explicit NameList(std::span<const Row> rows) : rows_(rows) {}

    constexpr std::size_t count() const { return rows_.size(); }

    // position is 1 .. count(); anything else is a caller bug.
    constexpr const Row& row(std::size_t position) const { return rows_[position - 1]; }
    constexpr std::string_view name(std::size_t position) const { return row(position).name; }

    constexpr std::optional<std::size_t> find(std::string_view text) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].name == text) return i + 1;
        }
        return std::nullopt;
    }

private:
    std::span<const Row> rows_;
};

using ColourList = NameList<ColourRow>;
using ToleranceList = NameList<ToleranceRow>;

// The two lists. Their rows are compiled in and never change.
const ColourList& colores();
const ToleranceList& tolerancias();

}  // namespace colorcode
