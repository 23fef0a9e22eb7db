// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Warnings of Qt's AT-SPI bridge that tell the user of a screen reader, or
// anybody, nothing about this program, kept off standard error. Only Qt 6.8
// and later print them (Qt 6.4 keeps them at the debug level, which is off);
// on older Qt this does nothing. Installed once, with the first window.
void keepAtspiNoiseQuiet();
