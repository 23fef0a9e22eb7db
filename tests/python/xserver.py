# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
"""The test's own X server, reached as libxcb reaches it.

python-xlib connects to a local display by its path in /tmp/.X11-unix when
that exists, and libxcb (xprop, xdotool, the program) by the server's
abstract socket first. An Xvfb starting beside the test's, as tests run in
parallel, binds that path for a moment before it finds the display taken and
moves on, and a client that came by the path then talked to the other
server: a close sent there never reached the window it named. The abstract
socket belongs to the server that has the display.
"""
import os

from Xlib import display
from Xlib.support import unix_connect


def open_display(name=None):
    exists = unix_connect.os.path.exists

    def no_path(path):
        return False if path.startswith('/tmp/.X11-unix/') else exists(path)

    unix_connect.os.path.exists = no_path
    try:
        return display.Display(name)
    except Exception:
        # No abstract socket (another kernel, or a server told not to make
        # one): the path, as python-xlib would have it.
        unix_connect.os.path.exists = exists
        return display.Display(name)
    finally:
        unix_connect.os.path.exists = exists
