// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes turned into a user's session with the reading: choices of
// the four bands (names from the lists, names slightly wrong, or any bytes at
// all), calculations with various decimal separators, and resets. A shadow of
// the reading, kept from the colour tables alone, says what each step must
// have done; every result must be in range and every text well formed.
//
// Input format, repeated until the bytes run out:
//   op byte: low 3 bits 0..3 choose a band (first, second, multiplier,
//            tolerance), 4 calculates, 5 resets, 6 and 7 choose the band in
//            bits 3..4 with raw bytes.
//   a choice then takes a text byte t: below 0x80 a name from either list
//            (t % 15), which bit 0x40 mutates with the next byte; from 0x80 on
//            t & 0x3f raw bytes follow.
//   a calculation takes a separator byte s: 0 ".", 1 ",", 2 U+066B, 3 "·",
//            else (s & 3) + 1 raw bytes with digits dropped ("." when empty).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colour_tables.h"
#include "model/reading.h"

namespace {

using colorcode::BandChange;
using colorcode::Colour;
using colorcode::Reading;

[[noreturn]] void failure(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "reading_fuzz: %s", what);
    if (!detail.empty()) {
        std::fprintf(stderr, ": \"");
        for (unsigned char c : detail) {
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
                std::fputc(c, stderr);
            else
                std::fprintf(stderr, "\\x%02x", c);
        }
        std::fprintf(stderr, "\"");
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

void check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) failure(what, detail);
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    std::uint8_t next() { return empty() ? 0 : *p_++; }
    std::string take(std::size_t n) {
        std::string s;
        while (n-- > 0 && !empty()) s.push_back(static_cast<char>(*p_++));
        return s;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Every name of both lists, colours first, the way a user may type any of
// them into any list.
std::vector<std::string_view> allNames() {
    std::vector<std::string_view> names;
    for (std::size_t p = 1; p <= colorcode::colores().count(); ++p)
        names.push_back(colorcode::colores().name(p));
    for (std::size_t p = 1; p <= colorcode::tolerancias().count(); ++p)
        names.push_back(colorcode::tolerancias().name(p));
    return names;
}

// Row lookups by plain byte comparison, apart from NameList::find.
const colorcode::ColourRow* colourRow(std::string_view text) {
    for (std::size_t p = 1; p <= colorcode::colores().count(); ++p)
        if (colorcode::colores().row(p).name == text) return &colorcode::colores().row(p);
    return nullptr;
}
const colorcode::ToleranceRow* toleranceRow(std::string_view text) {
    for (std::size_t p = 1; p <= colorcode::tolerancias().count(); ++p)
        if (colorcode::tolerancias().row(p).name == text) return &colorcode::tolerancias().row(p);
    return nullptr;
}

bool isColourBand(Colour c) {
    for (std::size_t p = 1; p <= colorcode::colores().count(); ++p)
        if (colorcode::colores().row(p).band == c) return true;
    return false;
}

struct Shadow {
    int primero = 0;
    int segundo = 0;
    double multiplicador = 1.0;
    int tolerancia = 5;
};

void checkInRange(const Reading& r) {
    check(r.primero() >= 0 && r.primero() <= 9, "primero out of 0..9");
    check(r.segundo() >= 0 && r.segundo() <= 9, "segundo out of 0..9");
    bool power = false;
    double m = 1.0;
    for (int e = 0; e <= 9; ++e, m *= 10.0) power = power || r.multiplicador() == m;
    check(power, "multiplicador is not 10^0..10^9");
    const int t = r.tolerancia();
    check(t == 1 || t == 2 || t == 5 || t == 10 || t == 20, "tolerancia not 1, 2, 5, 10 or 20");
}

void checkMatchesShadow(const Reading& r, const Shadow& s) {
    check(r.primero() == s.primero, "primero differs from the choices made");
    check(r.segundo() == s.segundo, "segundo differs from the choices made");
    check(r.multiplicador() == s.multiplicador, "multiplicador differs from the choices made");
    check(r.tolerancia() == s.tolerancia, "tolerancia differs from the choices made");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number text: digits, at most one separator with digits on both sides,
// no superfluous zeros, no sign, no exponent; and it reads back as the value
// to within the 15 significant digits it is written with.
void checkNumberText(const std::string& text, std::string_view sep, double value) {
    check(!text.empty(), "empty number text");
    const std::size_t at = text.find(sep);
    const std::string whole = text.substr(0, at);
    const std::string fraction = at == std::string::npos ? "" : text.substr(at + sep.size());
    check(at == std::string::npos || !fraction.empty(), "separator without digits after it", text);
    check(!whole.empty(), "no digits before the separator", text);
    for (char c : whole) check(isDigit(c), "not a digit before the separator", text);
    for (char c : fraction) check(isDigit(c), "not a digit after the separator", text);
    check(whole.size() == 1 || whole.front() != '0', "leading zero", text);
    check(fraction.empty() || fraction.back() != '0', "trailing zero after the separator", text);

    std::string plain = whole;
    if (!fraction.empty()) plain += "." + fraction;
    const double read = std::strtod(plain.c_str(), nullptr);
    check(std::fabs(read - value) <= std::fabs(value) * 1e-14,
          "text does not read back as the value", text);
}

void checkToleranceText(const std::string& text, int percent) {
    const std::string_view prefix = "\xC2\xB1 ";
    check(text.size() > prefix.size() + 1 && text.compare(0, prefix.size(), prefix) == 0,
          "tolerance text does not start with \"± \"", text);
    check(text.back() == '%', "tolerance text does not end with %", text);
    const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    for (char c : digits) check(isDigit(c), "tolerance text has more than digits", text);
    check(digits.front() != '0', "tolerance with a leading zero", text);
    check(std::atoi(digits.c_str()) == percent, "tolerance text is not the tolerance", text);
}

std::string separatorFrom(Bytes& in) {
    const std::uint8_t s = in.next();
    switch (s) {
        case 0:
            return ".";
        case 1:
            return ",";
        case 2:
            return "\xD9\xAB";  // ARABIC DECIMAL SEPARATOR
        case 3:
            return "\xC2\xB7";  // MIDDLE DOT
        default:
            break;
    }
    std::string sep;
    for (char c : in.take((s & 3u) + 1u))
        if (!isDigit(c)) sep.push_back(c);
    return sep.empty() ? "." : sep;
}

std::string textFrom(Bytes& in, const std::vector<std::string_view>& names) {
    const std::uint8_t t = in.next();
    if (t >= 0x80) return in.take(t & 0x3fu);
    std::string text(names[t % names.size()]);
    if (t & 0x40u) {
        // A name not quite right: one byte changed, dropped or added.
        const std::uint8_t m = in.next();
        const std::size_t where = m % (text.size() + 1);
        switch (m >> 6) {
            case 0:
                text.insert(where, 1, static_cast<char>(in.next()));
                break;
            case 1:
                if (where < text.size()) text.erase(where, 1);
                break;
            case 2:
                if (where < text.size()) text[where] = static_cast<char>(in.next());
                break;
            default:
                text += ' ';
                break;
        }
    }
    return text;
}

void choose(Reading& r, Shadow& s, int band, const std::string& text) {
    std::optional<BandChange> change;
    switch (band) {
        case 0:
            change = r.chooseFirst(text);
            break;
        case 1:
            change = r.chooseSecond(text);
            break;
        case 2:
            change = r.chooseMultiplier(text);
            break;
        default:
            change = r.chooseTolerance(text);
            break;
    }

    if (band < 3) {
        const colorcode::ColourRow* row = colourRow(text);
        if (!row) {
            check(!change, "a text that is no colour changed a band", text);
            return;
        }
        check(change.has_value(), "a colour name changed nothing", text);
        check(change->band == band, "the change is for another band", text);
        check(change->effect == BandChange::Effect::Recolour, "a value band not just recoloured",
              text);
        check(isColourBand(change->colour), "a band colour that is not in the table", text);
        check(change->colour == row->band, "the band colour is not the named one", text);
        if (band == 0) s.primero = row->digit;
        if (band == 1) s.segundo = row->digit;
        if (band == 2) s.multiplicador = row->multiplier;
        return;
    }

    const colorcode::ToleranceRow* row = toleranceRow(text);
    if (!row) {
        check(!change, "a text that is no tolerance changed the band", text);
        return;
    }
    check(change.has_value(), "a tolerance name changed nothing", text);
    check(change->band == 3, "a tolerance change for another band", text);
    if (row->band) {
        check(change->effect == BandChange::Effect::ShowWithColour,
              "a tolerance with a colour does not show its band", text);
        check(change->colour == *row->band, "the tolerance band colour is not the named one", text);
    } else {
        check(change->effect == BandChange::Effect::Hide, "no tolerance band, but not hidden",
              text);
        check(change->colour == Colour{}, "a hidden band carries a colour", text);
    }
    s.tolerancia = row->percent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string_view> names = allNames();
    Bytes in(data, size);
    Reading reading;
    Shadow shadow;
    std::optional<double> lastValue;

    while (!in.empty()) {
        const std::uint8_t op = in.next();
        const int kind = op & 7;
        if (kind <= 3) {
            choose(reading, shadow, kind, textFrom(in, names));
        } else if (kind >= 6) {
            const std::uint8_t len = in.next() & 0x3fu;
            choose(reading, shadow, (op >> 3) & 3, in.take(len));
        } else if (kind == 4) {
            const std::string sep = separatorFrom(in);
            const colorcode::Results res = reading.calculate(sep);
            const double value = (10.0 * shadow.primero + shadow.segundo) * shadow.multiplicador;
            check(reading.valor().has_value() && *reading.valor() == value,
                  "valor is not the two digits times the multiplier");
            lastValue = value;
            checkNumberText(res.ohms, sep, value);
            checkNumberText(res.kiloOhms, sep, value / 1000.0);
            checkNumberText(res.megaOhms, sep, value / 1000000.0);
            checkToleranceText(res.tolerance, shadow.tolerancia);
        } else {
            reading.reset();
            shadow = Shadow{};
            check(reading.valor() == lastValue, "reset changed the last value");
        }
        checkInRange(reading);
        checkMatchesShadow(reading, shadow);
        check(reading.valor() == lastValue, "valor changed without a calculation");
    }
    return 0;
}
