// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "model/colour_tables.h"

// The model speaks plain C++: UTF-8 text and 24-bit colours. These turn them
// into Qt's kind.

inline QColor toQColor(colorcode::Colour c) { return QColor(c.r, c.g, c.b); }

inline QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
