// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The farewell box as the window closes, and every way out of it: answered
// by the user however they like; closed again by a person once it has been
// on view, or once the first close is a while past (Qt itself drops a close
// sent to a window that a modal box blocks, so only the X server's own
// message tells of it); or never shown by the desktop within a while. In
// each case the program goes on to its end.

class QMessageBox;
class QWidget;

namespace farewell {

// Shows the box, modal to window, and returns once it is done with.
void show(QMessageBox& box, QWidget& window);

}  // namespace farewell
