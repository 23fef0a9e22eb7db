// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace colorcode {

// Writes a value the way the results are shown: at most 15 significant digits,
// rounded to nearest; no trailing zeros after the separator and no separator
// at all for whole numbers; no digit grouping, no plus sign, never an exponent
// (1 ohm in mega-ohms reads 0.000001). decimalSeparator is the user's, as the
// caller's locale gives it; it may be more than one byte of UTF-8.
// Infinities and NaN, which no reading can produce, come out as "inf"/"nan".
std::string numberText(double value, std::string_view decimalSeparator);

}  // namespace colorcode
