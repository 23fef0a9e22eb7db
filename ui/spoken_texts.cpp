// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/spoken_texts.h"

#include "ui/texts.h"
#include "ui/to_qt.h"

// workaround: orca-punctuation-proof-words (docs/workarounds.md)

QString spokenLabel(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

QString spokenWindowTitle() {
    return QString(texts::kWindowTitle).remove(QLatin1Char('=')).simplified();
}

QString spokenFarewell() {
    return QString(texts::kFarewell)
        .remove(QLatin1Char(':'))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString spokenTolerance(int percent) { return texts::kToleranceSpoken.arg(percent); }

namespace {

// Only a value of exactly 1 takes the singular: "1 ohm", "1.5 ohms", "0.001
// kiloohms". The values are written with no trailing zeros (number_text.h),
// so no other text stands for 1.
QString withUnit(const std::string& value, const QString& one, const QString& many) {
    const QString shown = toQString(value);
    return texts::kValueWithUnit.arg(shown, shown == QLatin1String("1") ? one : many);
}

}  // namespace

QString spokenResults(const colorcode::Results& results, int tolerancePercent) {
    return texts::kResultsSpoken.arg(withUnit(results.ohms, texts::kOhm, texts::kOhms),
                                     withUnit(results.kiloOhms, texts::kKiloOhm, texts::kKiloOhms),
                                     withUnit(results.megaOhms, texts::kMegaOhm, texts::kMegaOhms),
                                     spokenTolerance(tolerancePercent));
}

QStringList spokenSigns(const QString& shown) {
    QStringList pieces;
    for (const QChar c : shown) {
        if (c == QChar(0x00B1))
            pieces << texts::kPlusMinusSpoken;
        else if (c == QLatin1Char('%'))
            pieces << QLatin1Char(' ') + texts::kPercentSpoken;
        else
            pieces << QString(c);
    }
    return pieces;
}

QString bandDescription(const colorcode::Reading& reading, const colorcode::BandChange& change) {
    const QString colour = toQString(change.name);
    switch (change.band) {
        case 0:
            return texts::kBandFirst.arg(colour).arg(reading.primero());
        case 1:
            return texts::kBandSecond.arg(colour).arg(reading.segundo());
        case 2:
            return texts::kBandMultiplier.arg(
                colour, toQString(colorcode::numberText(reading.multiplicador(), "")));
        default: {
            const QString tolerance = spokenTolerance(reading.tolerancia());
            return change.effect == colorcode::BandChange::Effect::Hide
                       ? texts::kBandToleranceNone.arg(tolerance)
                       : texts::kBandTolerance.arg(colour, tolerance);
        }
    }
}
