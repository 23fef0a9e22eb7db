// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told of the window beyond what Qt tells by itself.

#include <QString>

#include "model/reading.h"

// Roles for the window's own kinds of widget, as a screen reader should see
// them: the window is a window, a band is a picture, a leader line is only
// decoration and is kept out of the way.
void installAccessibleRoles();

// A label's words as a screen reader should say them: without the colons
// that end it ("Tercer Valor::" has two).
QString spokenLabel(QString text);

// What a band shows, as a screen reader says it: its place, its colour and
// what the colour stands for in the reading as it now is, e.g. "Tercera
// banda, multiplicador: Rojo, por 100".
QString bandDescription(const colorcode::Reading& reading, const colorcode::BandChange& change);
