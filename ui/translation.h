// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCoreApplication;

// The program speaks only Spanish, so whatever the user's locale (LANG=C
// included), the texts Qt draws for it (the edit fields' context menus, the
// message boxes' buttons, accessibility action names) come from Qt's own
// Spanish catalogue, qtbase_es.qm in Qt's translations directory, but for
// the one text the program words itself where the catalogue's is half
// English: what a list's action that opens it does (texts::kOpenListAction).
//
// Installs that catalogue into the application, which owns it from then on.
// Returns false, and leaves Qt's English texts in place, when the file is
// missing or unreadable; nothing is printed either way.
bool installQtTranslation(QCoreApplication& app);

// The same, from the catalogue in DIRECTORY rather than Qt's own.
bool installQtTranslationFrom(QCoreApplication& app, const QString& directory);
