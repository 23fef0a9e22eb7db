// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An opened drop-down list: Qt reports the focus of the highlighted entry
// and then, as the list itself takes the focus, the list's, which is what
// Orca keeps: it says "lista con 5 elementos" and not the entry. Once Qt
// has reported the list's focus, the highlighted entry is reported as
// focused again, as it would be on the next move in the list.

class QWidget;

// Called for each widget as it takes the focus; does something only for an
// item view (the opened list), once the event loop runs again, if it still
// has the focus then and a screen reader listens.
void reportHighlightedEntry(QWidget* focused);
