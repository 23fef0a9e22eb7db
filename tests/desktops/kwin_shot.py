#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""The screen of a KWin on Wayland, as a PNG, through its ScreenShot2 API.

Usage: kwin_shot.py OUT.png    (KWin started with
                                KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1, on the
                                session bus of the caller)

KWin writes the picture raw into a pipe it is handed and answers with its
size, stride and QImage format; ImageMagick makes the PNG. Exits 3 when this
KWin can take no screenshot (KWin 6.3 drawing without OpenGL loads no
screenshot effect, KWin 6.7 cancels every shot).
"""
import os
import subprocess
import sys
import threading

import gi

gi.require_version('Gio', '2.0')
from gi.repository import Gio, GLib  # noqa: E402

# QImage's RGB32, ARGB32 and ARGB32_Premultiplied: B, G, R, A bytes a pixel here.
BGRA_FORMATS = (4, 5, 6)


def main():
    out = sys.argv[1]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    r, w = os.pipe()
    fds = Gio.UnixFDList.new()
    index = fds.append(w)
    os.close(w)
    data = []

    def read():
        with os.fdopen(r, 'rb') as f:
            data.append(f.read())

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        reply, _ = bus.call_with_unix_fd_list_sync(
            'org.kde.KWin', '/org/kde/KWin/ScreenShot2', 'org.kde.KWin.ScreenShot2',
            'CaptureActiveScreen', GLib.Variant('(a{sv}h)', ({}, index)), GLib.VariantType('(a{sv})'),
            Gio.DBusCallFlags.NONE, 20000, fds, None)
    except GLib.Error as e:
        # No such object: this KWin has no screenshot effect loaded; or it has
        # one that cannot draw here and cancels every shot (KWin 6.7 without
        # OpenGL).
        if Gio.DBusError.is_remote_error(e) and Gio.DBusError.get_remote_error(e) in (
                'org.freedesktop.DBus.Error.UnknownObject', 'org.freedesktop.DBus.Error.UnknownMethod',
                'org.kde.KWin.ScreenShot2.Error.Cancelled'):
            print('no screenshot interface: %s' % e.message, file=sys.stderr)
            sys.exit(3)
        raise
    # The pipe ends once KWin and this side have let go of its writing end.
    for fd in fds.steal_fds():
        os.close(fd)
    reader.join(20)
    if not data:
        sys.exit('KWin wrote no picture')
    meta = reply.unpack()[0]
    width, height, stride = meta['width'], meta['height'], meta['stride']
    if meta.get('format') not in BGRA_FORMATS:
        sys.exit('a picture in QImage format %s' % meta.get('format'))
    rows = b''.join(data[0][y * stride:y * stride + 4 * width] for y in range(height))
    subprocess.run(['convert', '-size', '%dx%d' % (width, height), '-depth', '8', 'bgra:-',
                    '-alpha', 'off', out], input=rows, check=True)


if __name__ == '__main__':
    main()
