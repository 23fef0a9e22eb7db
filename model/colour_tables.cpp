// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/colour_tables.h"

#include <array>

namespace colorcode {
namespace {

// The names are spelled in UTF-8; "Café" ends in U+00E9, written as its bytes
// so that the source encoding can never change what matches.
constexpr std::string_view kCafe = "Caf\xC3\xA9";

constexpr std::array<ColourRow, 10> kColourRows{{
    {"Negro", Colour::fromRgb(0x000000), 0, 1.0},
    {kCafe, Colour::fromRgb(0x804000), 1, 10.0},
    {"Rojo", Colour::fromRgb(0xFF0000), 2, 100.0},
    {"Naranja", Colour::fromRgb(0xFF8000), 3, 1e3},
    {"Amarillo", Colour::fromRgb(0xFFFF00), 4, 1e4},
    {"Verde", Colour::fromRgb(0x008000), 5, 1e5},
    {"Azul", Colour::fromRgb(0x0000FF), 6, 1e6},
    {"Violeta", Colour::fromRgb(0x800080), 7, 1e7},
    {"Gris", Colour::fromRgb(0x808080), 8, 1e8},
    {"Blanco", Colour::fromRgb(0xFFFFFF), 9, 1e9},
}};

constexpr std::array<ToleranceRow, 5> kToleranceRows{{
    {kCafe, Colour::fromRgb(0x804000), 1},
    {"Rojo", Colour::fromRgb(0xFF0000), 2},
    {"Dorado", Colour::fromRgb(0xBC9734), 5},
    {"Plata", Colour::fromRgb(0xE0E0E0), 10},
    {"Nada", std::nullopt, 20},
}};

constexpr ColourList kColores{kColourRows};
constexpr ToleranceList kTolerancias{kToleranceRows};

}  // namespace

const ColourList& colores() { return kColores; }
const ToleranceList& tolerancias() { return kTolerancias; }

}  // namespace colorcode
