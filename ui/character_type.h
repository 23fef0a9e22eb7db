// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The C library's character type, chosen before Qt starts.
//
// Qt treats every byte string it exchanges with the system (the
// environment, file names, the terminal) as UTF-8. Under a locale whose
// character type is not UTF-8 (LANG unset, LANG=C or POSIX, an ISO 8859
// locale) Qt 6.8 switches LC_CTYPE to a UTF-8 one by itself when the
// application object is made, and says so on standard error in four
// English lines ("Detected locale "C" with character encoding
// "ANSI_X3.4-1968", which is not UTF-8..."); Qt 6.4 says nothing and
// leaves the C library reading bytes as ASCII. The program makes the same
// choice first, on both, and says nothing: the character type becomes the
// UTF-8 form of the locale's own ("de_DE.ISO-8859-1" gives "de_DE.UTF-8")
// where that is installed, else C.UTF-8.
//
// Only the character type changes: numbers, messages and the rest keep the
// locale the environment gives. The choice is made in the environment,
// which Qt reads again, so LC_ALL, which would override it, is handed on
// to LANG in full.

namespace startup {

// Returns the character type now in force ("C.UTF-8"), or an empty string
// where no UTF-8 locale is installed at all, which leaves everything as it was.
const char* chooseUtf8CharacterType();

}  // namespace startup
