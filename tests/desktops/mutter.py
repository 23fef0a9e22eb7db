#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""What the desktop tests need of a headless mutter, through its D-Bus API.

  mutter.py shot FILE     one frame of the virtual monitor as PNG (ScreenCast
                          and PipeWire: mutter without GNOME Shell has no
                          screenshot call)
  mutter.py keys KEY...   presses and releases each KEY (Return, alt+F4) on
                          mutter's own keyboard (RemoteDesktop)
  mutter.py layout [*]WxH+X+Y...
                          lays mutter's virtual monitors out, in the order it
                          lists them, each of the size given (one of its
                          modes) at X, Y; a * marks the primary one
"""
import subprocess
import sys
import time

from gi.repository import Gio, GLib

# Linux input key codes (linux/input-event-codes.h): a keysym would first be
# looked up in mutter's keymap, and mutter passes such keys on to no client.
KEYCODES = {'Return': 28, 'Escape': 1, 'alt': 56, 'F4': 62}

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(service, path, iface, method, args=None, rtype=None):
    return bus.call_sync(service, path, iface, method, args,
                         GLib.VariantType(rtype) if rtype else None, 0, 10000, None)


def shot(out):
    sc = 'org.gnome.Mutter.ScreenCast'
    session = call(sc, '/org/gnome/Mutter/ScreenCast', sc, 'CreateSession',
                   GLib.Variant('(a{sv})', ({},)), '(o)').unpack()[0]
    # The monitor without the pointer: "" is the primary one.
    stream = call(sc, session, sc + '.Session', 'RecordMonitor',
                  GLib.Variant('(sa{sv})', ('', {'cursor-mode': GLib.Variant('u', 0)})),
                  '(o)').unpack()[0]
    loop = GLib.MainLoop()
    node = []

    def added(_conn, _sender, _path, _iface, _signal, params, *_):
        node.append(params.unpack()[0])
        loop.quit()

    bus.signal_subscribe(None, sc + '.Stream', 'PipeWireStreamAdded', stream, None, 0, added)
    call(sc, session, sc + '.Session', 'Start')
    GLib.timeout_add(10000, loop.quit)
    loop.run()
    if not node:
        sys.exit('mutter offered no PipeWire stream')
    try:
        r = subprocess.run(['gst-launch-1.0', '-q', 'pipewiresrc', 'path=%d' % node[0],
                            'num-buffers=1', '!', 'videoconvert', '!', 'pngenc', '!',
                            'filesink', 'location=' + out], timeout=20)
    finally:
        call(sc, session, sc + '.Session', 'Stop')
    sys.exit(r.returncode)


def keys(names):
    rd = 'org.gnome.Mutter.RemoteDesktop'
    session = call(rd, '/org/gnome/Mutter/RemoteDesktop', rd, 'CreateSession',
                   None, '(o)').unpack()[0]
    call(rd, session, rd + '.Session', 'Start')
    # The session's virtual keyboard takes a moment to reach the clients
    # (XWayland loads its keymap); keys sent before that, or a release that
    # comes after the session has gone, are lost.
    time.sleep(0.3)
    try:
        for name in names:
            codes = [KEYCODES[k] for k in name.split('+')]
            for c in codes:
                call(rd, session, rd + '.Session', 'NotifyKeyboardKeycode', GLib.Variant('(ub)', (c, True)))
            for c in reversed(codes):
                call(rd, session, rd + '.Session', 'NotifyKeyboardKeycode', GLib.Variant('(ub)', (c, False)))
        time.sleep(0.3)
    finally:
        call(rd, session, rd + '.Session', 'Stop')


def layout(places):
    dc = 'org.gnome.Mutter.DisplayConfig'
    serial, monitors, _logical, _props = call(
        dc, '/org/gnome/Mutter/DisplayConfig', dc, 'GetCurrentState', None,
        '(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})').unpack()
    if len(monitors) < len(places):
        sys.exit('mutter has %d monitors, %d laid out' % (len(monitors), len(places)))
    configs = []
    for place, (ids, modes, _mprops) in zip(places, monitors):
        primary = place.startswith('*')
        size, x, y = place.lstrip('*').replace('+', ' ').split()
        width, height = map(int, size.split('x'))
        mode = next((m[0] for m in modes if (m[1], m[2]) == (width, height)), None)
        if mode is None:
            sys.exit('%s has no mode %dx%d' % (ids[0], width, height))
        configs.append((int(x), int(y), 1.0, 0, primary, [(ids[0], mode, {})]))
    # Method 1: for this session, without asking the user to keep it.
    call(dc, '/org/gnome/Mutter/DisplayConfig', dc, 'ApplyMonitorsConfig',
         GLib.Variant('(uua(iiduba(ssa{sv}))a{sv})', (serial, 1, configs, {})))


if __name__ == '__main__':
    if sys.argv[1] == 'shot':
        shot(sys.argv[2])
    elif sys.argv[1] == 'keys':
        keys(sys.argv[2:])
    elif sys.argv[1] == 'layout':
        layout(sys.argv[2:])
    else:
        sys.exit('unknown command: ' + sys.argv[1])
