// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/session.h"

#include <cstdlib>

// workaround: qt-session-registration (docs/workarounds.md)
void startup::stayOutOfTheSession() { unsetenv("SESSION_MANAGER"); }
