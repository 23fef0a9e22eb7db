// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window as designed, read from tests/design.txt: the tests' own
// statement of it, apart from the program's tables, in Qt's types.

#include <QColor>
#include <QLine>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "tests/design_file.h"

namespace design {

// The value of KEY as it stands; a key the file lacks stops the test.
inline QString text(const QString& key) {
    return QString::fromStdString(design_file::text(key.toStdString()));
}

// The names under PREFIX, in the file's order (design_file.h).
inline QStringList namesUnder(const QString& prefix) {
    QStringList out;
    for (const std::string& name : design_file::namesUnder(prefix.toStdString()))
        out << QString::fromStdString(name);
    return out;
}

inline QStringList list(const QString& key) {
    return text(key).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline QList<int> ints(const QString& key) {
    QList<int> out;
    for (const QString& word : list(key)) {
        bool ok = false;
        out.append(word.toInt(&ok));
        if (!ok) qFatal("%s: %s is no whole number", qPrintable(key), qPrintable(word));
    }
    return out;
}

inline int integer(const QString& key) { return ints(key).value(0); }
inline double number(const QString& key) { return text(key).toDouble(); }
inline QColor colour(const QString& key) { return QColor::fromString(text(key)); }

inline int twipsPerPixel() { return integer(QStringLiteral("twips_per_pixel")); }

// A control's rectangle in twips, in its parent.
inline QRect rect(const QString& name) {
    const QList<int> r = ints(QStringLiteral("rect.") + name);
    return {r.value(0), r.value(1), r.value(2), r.value(3)};
}

inline QLine line(const QString& name) {
    const QList<int> l = ints(QStringLiteral("line.") + name);
    return {l.value(0), l.value(1), l.value(2), l.value(3)};
}

inline QSize picture(const QString& name) {
    const QList<int> s = ints(QStringLiteral("picture.") + name);
    return {s.value(0), s.value(1)};
}

// The farewell's three lines, each under PREFIX.1 to .3, joined by SEPARATOR.
inline QString lines(const QString& prefix, const QString& separator) {
    QStringList out;
    for (int i = 1; i <= 3; ++i) out << text(prefix + QLatin1Char('.') + QString::number(i));
    return out.join(separator);
}

}  // namespace design
