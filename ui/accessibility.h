// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Roles for the window's own kinds of widget, as a screen reader should see
// them: the window is a window, a band is a picture, a leader line is only
// decoration and is kept out of the way.
void installAccessibleRoles();
