// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is given to say where the window shows pictures or
// signs, made from the texts in texts.h and the reading: the bands' meaning
// and the tolerance in words.

#include <QString>
#include <QStringList>

#include "model/reading.h"

// A label's words as a screen reader should say them: without the colons
// that end it ("Tercer Valor::" has two).
QString spokenLabel(QString text);

// The title bar's words, without its runs of equals signs, which would be
// read out one by one or as "siete igual".
QString spokenWindowTitle();

// The farewell's lines as they are said: each on a line of its own, a line
// feed, which no punctuation level reads out, where the box has a lone
// carriage return, which the highest level reads as "retorno de carro"; no
// colon, read out as "dos puntos"; and no full stop the box does not show.
QString spokenFarewell();

// The tolerance as it is said, in words, whatever the punctuation level:
// "más o menos 5 por ciento".
QString spokenTolerance(int percent);

// What is said after Calcular: each value as shown with its unit, in the
// singular where the value is exactly 1, and the tolerance in words: "1 ohm
// 0.001 kiloohms 0.000001 megaohms tolerancia más o menos 5 por ciento".
QString spokenResults(const colorcode::Results& results, int tolerancePercent);

// The words that say each character of a text as shown: "±" and "%" in
// words, every other character itself. Together they make the text as it is
// said ("± 5%": "más o menos", " ", "5", " por ciento").
QStringList spokenSigns(const QString& shown);

// What a band shows, as a screen reader says it: its place, its colour and
// what the colour stands for in the reading as it now is, e.g. "Tercera
// banda multiplicador Rojo por 100".
QString bandDescription(const colorcode::Reading& reading, const colorcode::BandChange& change);
