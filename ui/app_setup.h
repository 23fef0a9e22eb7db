// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the application object needs before the window is built, the same for
// the program and for the window tests: Qt's Spanish texts, its names and its
// font.
void setUpApplication();
