// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program and the desktop's session manager (XSMP), before Qt starts.
//
// Qt registers every application with the session manager SESSION_MANAGER
// names, in the application's constructor, and asks to be started again at
// the next login. The program keeps nothing between runs, so a session has
// nothing of it to save or restore; and registering cost the program its
// window where the session manager hangs (SmcOpenConnection waits for good),
// seconds and an English line where SESSION_MANAGER is stale, its end where
// the session manager dies (libICE's default handler calls exit()), and a
// logout that waited for a person: on Die Qt closes the window, and the
// farewell box waits for its answer. So the program does not register: the
// variable is taken away before Qt reads it. A logout ends it as it ends the
// desktop's other windows, with the display.

namespace startup {

void stayOutOfTheSession();

}  // namespace startup
