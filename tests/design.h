// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window as designed, read from tests/design.txt: the tests' own
// statement of it, apart from the program's tables. The build gives the
// file's path as QUEMBAR_DESIGN_FILE.

#include <QColor>
#include <QFile>
#include <QHash>
#include <QLine>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace design {

inline const QHash<QString, QString>& values() {
    static const QHash<QString, QString> read = [] {
        QHash<QString, QString> v;
        QFile f(QString::fromUtf8(QUEMBAR_DESIGN_FILE));
        if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", QUEMBAR_DESIGN_FILE);
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (line.startsWith(QLatin1Char('#')) || eq < 0) continue;
            v.insert(line.left(eq), line.mid(eq + 1));
        }
        return v;
    }();
    return read;
}

// The value of KEY as it stands; a key the file lacks stops the test.
inline QString text(const QString& key) {
    const auto it = values().constFind(key);
    if (it == values().constEnd()) qFatal("%s has no %s", QUEMBAR_DESIGN_FILE, qPrintable(key));
    return *it;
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
