// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/look.h"

namespace {

// "Segoe UI" and "MS Sans Serif" are Windows fonts. Where they are missing, Qt
// takes the next family: Liberation Sans (fonts-liberation2, which Debian
// installs with its desktops) has the metrics of Arial, which is close to both
// in width, so the texts fill their boxes as they were designed to; DejaVu
// Sans is the fallback that every Debian system has.
//
// Only the families that are installed go into the list: for the first family
// of a font Qt asks fontconfig for fallbacks, a sort of every font on the
// system that costs about a millisecond, even when that family is missing and
// the next one is taken anyway.
QFont designFont(const look::Font& font) {
    static const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& name : {QString::fromLatin1(font.family), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(name, Qt::CaseInsensitive)) families.append(name);
    }
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(font.points);
    f.setWeight(QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace

namespace fonts {

QFont dialog() { return designFont(look::kDialogFont); }
QFont heading() { return designFont(look::kHeadingFont); }
QFont results() { return designFont(look::kResultsFont); }

}  // namespace fonts
