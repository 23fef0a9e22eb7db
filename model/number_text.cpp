// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace colorcode {

namespace {
constexpr int kSignificantDigits = 15;
}

std::string numberText(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    if (value == 0.0) return "0";  // also -0.0: a resistance has no sign

    // Let the standard library do the correctly rounded work: scientific form
    // with 15 significant digits gives "d.dddddddddddddde±XX". We then only
    // move the decimal point, which cannot change a digit.
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::scientific, kSignificantDigits - 1);
    if (res.ec != std::errc{}) return "nan";  // cannot happen with 64 bytes
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

    const std::size_t ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    int exponent = 0;
    const char* expBegin = sci.data() + ePos + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, sci.data() + sci.size(), exponent);

    const bool negative = mantissa.front() == '-';
    if (negative) mantissa.remove_prefix(1);

    std::string digits;
    digits.reserve(kSignificantDigits);
    for (char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // digits d1 d2 ... dn stand for d1.d2...dn × 10^exponent.
    const int n = static_cast<int>(digits.size());
    std::string out;
    if (negative) out.push_back('-');
    if (exponent < 0) {
        out.append("0");
        out.append(decimalSeparator);
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    } else if (exponent + 1 >= n) {
        out.append(digits);
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        const auto intLen = static_cast<std::size_t>(exponent) + 1;
        out.append(digits, 0, intLen);
        out.append(decimalSeparator);
        out.append(digits, intLen);
    }
    return out;
}

}  // namespace colorcode
