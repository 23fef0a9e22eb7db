// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Warnings of Qt's AT-SPI bridge, and of Qt's interfaces as a screen reader
// asks them, that tell the user of a screen reader, or anybody, nothing about
// this program, kept off standard error. The bridge's own come from Qt 6.8
// (Qt 6.4 keeps them at the debug level, which is off); an opened list's
// table warns on every Qt. Installed once, with the first window.
void keepAtspiNoiseQuiet();
