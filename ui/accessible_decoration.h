// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is given for what the window only draws: the bands
// of the resistor and the lines that join them to their lists.

class QAccessibleInterface;
class QWidget;

// A band is a picture, named by the window with what it shows (its place,
// its colour and what the colour stands for).
QAccessibleInterface* accessibleBand(QWidget* band);

// A line that joins a band to its list says nothing of its own.
QAccessibleInterface* accessibleDecoration(QWidget* line);
