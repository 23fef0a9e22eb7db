#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""A small window manager that behaves badly on purpose, for the desktops tests.

Usage: fake_wm.py cap|absurd|far|noarea|slow|hidebox
  cap     lets no client area grow taller than 300 px, as a window manager does
          on a screen too small for the window; tells a frame of none
  absurd  tells every window a frame of 2^31 - 1 pixels a side
  far     tells a frame of 100000 pixels a side
  noarea  tells an empty work area
  slow    tells a frame of a 40-px title bar, only as it maps the window (none
          when asked before), and carries out a request that only moves a
          mapped window 400 ms late, with no word before, and those after it
          in turn: a busy window manager drawing its frames in a client of
          its own (mutter 48 through XWayland, under load)
  hidebox maps no window that is transient for another, as openbox was seen
          to leave the farewell box unmapped after a hundred thousand picks

It speaks just enough EWMH to be taken for a window manager: a check window,
_NET_SUPPORTED with the frame request, answers to _NET_REQUEST_FRAME_EXTENTS
and _NET_CLOSE_WINDOW, and a synthetic ConfigureNotify for every configure
request, as ICCCM asks. It draws nothing and reparents nothing.
"""
import os
import select
import sys
import time

from Xlib import X, Xatom, protocol

# Nothing left behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from xserver import open_display  # noqa: E402

CAP = 300
# Left, right, top, bottom.
EXTENTS = {'cap': [0] * 4, 'absurd': [0x7FFFFFFF] * 4, 'far': [100000] * 4, 'noarea': [0] * 4,
           'slow': [0, 0, 40, 0], 'hidebox': [0] * 4}
SLOW_S = 0.4


def only_moves(e):
    """Whether a configure request moves the window and leaves its size be."""
    if not e.value_mask & (X.CWX | X.CWY):
        return False
    g = e.window.get_geometry()
    return not (e.value_mask & X.CWWidth and e.width != g.width or
                e.value_mask & X.CWHeight and e.height != g.height)


def main():
    mode = sys.argv[1]
    if mode not in EXTENTS:
        sys.exit('unknown mode: ' + mode)
    d = open_display()
    root = d.screen().root
    atom = d.intern_atom
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.sync()

    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    for w in (root, check):
        w.change_property(atom('_NET_SUPPORTING_WM_CHECK'), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom('_NET_WM_NAME'), atom('UTF8_STRING'), 8, b'fake-' + mode.encode())
    supported = ['_NET_SUPPORTED', '_NET_SUPPORTING_WM_CHECK', '_NET_REQUEST_FRAME_EXTENTS',
                 '_NET_FRAME_EXTENTS', '_NET_WORKAREA', '_NET_CLOSE_WINDOW']
    root.change_property(atom('_NET_SUPPORTED'), Xatom.ATOM, 32, [atom(n) for n in supported])
    g = root.get_geometry()
    area = [0, 0, 0, 0] if mode == 'noarea' else [0, 0, g.width, g.height]
    root.change_property(atom('_NET_WORKAREA'), Xatom.CARDINAL, 32, area)
    d.sync()

    def tell_frame(win, mapping):
        extents = EXTENTS[mode] if mapping or mode != 'slow' else [0] * 4
        win.change_property(atom('_NET_FRAME_EXTENTS'), Xatom.CARDINAL, 32, extents)

    def configure(e):
        values = {}
        for name, bit in (('x', X.CWX), ('y', X.CWY), ('width', X.CWWidth),
                          ('height', X.CWHeight), ('border_width', X.CWBorderWidth)):
            if e.value_mask & bit:
                values[name] = getattr(e, name)
        if mode == 'cap' and 'height' in values:
            values['height'] = min(values['height'], CAP)
        if values:
            e.window.configure(**values)
        # ICCCM 4.1.5: the client hears of a request even where nothing
        # changed, which the X server then leaves unsaid.
        g = e.window.get_geometry()
        notify = protocol.event.ConfigureNotify(
            event=e.window, window=e.window, above_sibling=X.NONE, x=g.x, y=g.y,
            width=g.width, height=g.height, border_width=g.border_width, override=False)
        e.window.send_event(notify, event_mask=X.StructureNotifyMask)

    late = []  # (when, request): configure requests put off, in their order
    mapped = set()
    while True:
        if late and not d.pending_events():
            select.select([d], [], [], max(0, late[0][0] - time.monotonic()))
        while late and late[0][0] <= time.monotonic():
            configure(late.pop(0)[1])
            d.flush()
        if not d.pending_events() and late:
            continue
        e = d.next_event()
        if e.type == X.MapRequest:
            if mode == 'hidebox' and e.window.get_wm_transient_for():
                continue
            mapped.add(e.window.id)
            tell_frame(e.window, True)
            e.window.map()
        elif e.type == X.ConfigureRequest:
            moves = mode == 'slow' and e.window.id in mapped and only_moves(e)
            if moves or late:
                when = time.monotonic() + SLOW_S if moves else 0
                late.append((max(when, late[-1][0] if late else 0), e))
            else:
                configure(e)
        elif e.type == X.ClientMessage:
            if e.client_type == atom('_NET_REQUEST_FRAME_EXTENTS'):
                tell_frame(e.window, False)
            elif e.client_type == atom('_NET_CLOSE_WINDOW'):
                msg = protocol.event.ClientMessage(
                    window=e.window, client_type=atom('WM_PROTOCOLS'),
                    data=(32, [atom('WM_DELETE_WINDOW'), X.CurrentTime, 0, 0, 0]))
                e.window.send_event(msg, event_mask=0)
        d.flush()


if __name__ == '__main__':
    main()
