#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""What the desktop tests need of an X server, through python3-xlib.

  xclient.py close WINDOW          asks a window to close, as a window
                                   manager's close button does (WM_DELETE_WINDOW)
  xclient.py trace OUT             records, from the moment it prints "ready",
                                   every window the root window's children
                                   become, and the height each one's
                                   WM_NORMAL_HINTS allow, one event a line,
                                   until killed
  xclient.py hints WINDOW          prints "minw minh maxw maxh" from WM_NORMAL_HINTS
  xclient.py extents WINDOW        prints _NET_FRAME_EXTENTS "left right top bottom"
  xclient.py allow USER            lets USER's programs use this X server too
                                   (run as the server's own user)
  xclient.py workarea              prints the desktop's work area "x y width height"
  xclient.py managed               exits 0 once a window manager has taken the
                                   root window (holds its SubstructureRedirect)
  xclient.py wmcheck               exits 0 once the root window's
                                   _NET_SUPPORTING_WM_CHECK names a window
  xclient.py toplevel WINDOW       prints the window's ancestor among the root
                                   window's children and its outer geometry
                                   "id x y width height", border included
  xclient.py netclose WINDOW       asks the window manager to close a window
                                   (_NET_CLOSE_WINDOW, what wmctrl -c sends)
  xclient.py xsettings NAME=INT... owns the screen's XSETTINGS selection with
                                   these integer settings, as GNOME's and
                                   Xfce's settings daemons do; prints "ready"
                                   once it does, and holds it until killed

The trace has one line per event: milliseconds since the trace began, the
event, the window, and x y width height border-width where the event carries
them ("inner" for a window's place inside its parent, "sent" where the window
manager sent it); "hints WINDOW MINH MAXH" where a window's WM_NORMAL_HINTS changed, read
as the change arrives, followed by "unsure" where other events came in
meanwhile (a later change may have been read already).
"""
import os
import sys
import time

from Xlib import X, error, protocol

# Nothing left behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from xserver import open_display  # noqa: E402


def window(d, text):
    return d.create_resource_object('window', int(text, 0))


def close(d, win):
    wm_protocols = d.intern_atom('WM_PROTOCOLS')
    delete = d.intern_atom('WM_DELETE_WINDOW')
    event = protocol.event.ClientMessage(window=win, client_type=wm_protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(event, event_mask=0)
    # Answered, so the X server has sent the event on before this ends.
    d.sync()


def height_hints(d, f, ms, win):
    """Writes the heights win's WM_NORMAL_HINTS allow; a window gone says nothing."""
    try:
        h = win.get_wm_normal_hints()
    except (error.BadWindow, error.BadDrawable):
        return
    if h is None:
        return
    least = h.min_height if h.flags & 16 else 0
    most = h.max_height if h.flags & 32 else 0x7FFFFFFF
    # A change that came in while the hints were read is a later one, which
    # the value read may hold already: it is then marked as unsure.
    atom = d.intern_atom('WM_NORMAL_HINTS')
    later = any(e.type == X.PropertyNotify and e.window.id == win.id and e.atom == atom
                for e in d.display.event_queue)
    sure = ' unsure' if later else ''
    f.write('%.2f hints 0x%x %d %d%s\n' % (ms, win.id, least, most, sure))


def trace(d, out):
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    start = time.monotonic()
    normal_hints = d.intern_atom('WM_NORMAL_HINTS')
    with open(out, 'w', buffering=1) as f:
        print('ready', flush=True)
        while True:
            e = d.next_event()
            ms = (time.monotonic() - start) * 1000
            if e.type == X.CreateNotify:
                f.write('%.2f create 0x%x %d %d %d %d %d\n'
                        % (ms, e.window.id, e.x, e.y, e.width, e.height, e.border_width))
                # Its size hints from now on, and as they stand.
                e.window.change_attributes(event_mask=X.PropertyChangeMask | X.StructureNotifyMask,
                                           onerror=error.CatchError())
                height_hints(d, f, ms, e.window)
            elif e.type == X.PropertyNotify:
                if e.atom == normal_hints and e.state == X.PropertyNewValue:
                    height_hints(d, f, ms, e.window)
            elif e.type in (X.MapNotify, X.UnmapNotify, X.ReparentNotify, X.DestroyNotify) \
                    and e.event.id != root.id:
                continue  # told again through the root window where it matters
            elif e.type == X.ConfigureNotify and e.event.id != root.id:
                # Inside its parent; one the window manager sends is about
                # the root window, and says so.
                f.write('%.2f inner 0x%x %d %d %d %d %d%s\n'
                        % (ms, e.window.id, e.x, e.y, e.width, e.height, e.border_width,
                           ' sent' if e.send_event else ''))
            elif e.type == X.ConfigureNotify:
                f.write('%.2f configure 0x%x %d %d %d %d %d\n'
                        % (ms, e.window.id, e.x, e.y, e.width, e.height, e.border_width))
            elif e.type == X.MapNotify:
                f.write('%.2f map 0x%x\n' % (ms, e.window.id))
            elif e.type == X.UnmapNotify:
                f.write('%.2f unmap 0x%x\n' % (ms, e.window.id))
            elif e.type == X.ReparentNotify:
                f.write('%.2f reparent 0x%x 0x%x\n' % (ms, e.window.id, e.parent.id))
            elif e.type == X.DestroyNotify:
                f.write('%.2f destroy 0x%x\n' % (ms, e.window.id))


def hints(d, win):
    h = win.get_wm_normal_hints()
    if h is None:
        sys.exit('no WM_NORMAL_HINTS')
    print(h.min_width, h.min_height, h.max_width, h.max_height)


def extents(d, win):
    prop = win.get_full_property(d.intern_atom('_NET_FRAME_EXTENTS'), X.AnyPropertyType)
    if prop is None:
        sys.exit('no _NET_FRAME_EXTENTS')
    print(*prop.value)


def workarea(d):
    root = d.screen().root
    prop = root.get_full_property(d.intern_atom('_NET_WORKAREA'), X.AnyPropertyType)
    if prop is None:
        g = root.get_geometry()
        print(0, 0, g.width, g.height)
    else:
        print(*prop.value[:4])


def managed(d):
    # Only the window manager selects SubstructureRedirect on the root window;
    # the server tells the masks all clients chose. (twm sets no EWMH
    # property to tell it is there.)
    masks = d.screen().root.get_attributes().all_event_masks
    sys.exit(0 if masks & X.SubstructureRedirectMask else 1)


def wmcheck(d):
    prop = d.screen().root.get_full_property(d.intern_atom('_NET_SUPPORTING_WM_CHECK'), X.AnyPropertyType)
    sys.exit(0 if prop is not None and len(prop.value) == 1 and prop.value[0] else 1)


def toplevel(d, win):
    root = d.screen().root
    while True:
        parent = win.query_tree().parent
        if parent.id == root.id:
            break
        win = parent
    g = win.get_geometry()
    at = win.translate_coords(root, 0, 0)
    # translate_coords gives the inside corner; the border lies around it.
    print('0x%x' % win.id, -at.x - g.border_width, -at.y - g.border_width,
          g.width + 2 * g.border_width, g.height + 2 * g.border_width)


def netclose(d, win):
    root = d.screen().root
    event = protocol.event.ClientMessage(window=win, client_type=d.intern_atom('_NET_CLOSE_WINDOW'),
                                         data=(32, [X.CurrentTime, 2, 0, 0, 0]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.sync()


def xsettings(d, settings):
    """The XSETTINGS manager of screen 0, little-endian, until killed."""
    import struct
    body = b''
    for name, value in settings:
        raw = name.encode()
        body += struct.pack('<BxH', 0, len(raw)) + raw + b'\0' * (-len(raw) % 4)
        body += struct.pack('<Ii', 1, value)
    data = struct.pack('<B3xII', 0, 1, len(settings)) + body
    root = d.screen().root
    owner = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    selection = d.intern_atom('_XSETTINGS_S0')
    prop = d.intern_atom('_XSETTINGS_SETTINGS')
    owner.change_property(prop, prop, 8, data)
    owner.set_selection_owner(selection, X.CurrentTime)
    # Announced to the root window, as the manager selection convention has it.
    event = protocol.event.ClientMessage(window=root, client_type=d.intern_atom('MANAGER'),
                                         data=(32, [X.CurrentTime, selection, owner.id, 0, 0]))
    root.send_event(event, event_mask=X.StructureNotifyMask)
    d.sync()
    if d.get_selection_owner(selection) != owner:
        sys.exit('another XSETTINGS manager holds the selection')
    print('ready', flush=True)
    while True:
        d.next_event()


def allow(d, user):
    # A server-interpreted host entry "localuser\0USER", as xhost +si:localuser:USER.
    d.change_hosts(X.HostInsert, 5, b'localuser\0' + user.encode())
    d.sync()


def main():
    d = open_display()
    what = sys.argv[1]
    if what == 'close':
        close(d, window(d, sys.argv[2]))
    elif what == 'trace':
        trace(d, sys.argv[2])
    elif what == 'hints':
        hints(d, window(d, sys.argv[2]))
    elif what == 'extents':
        extents(d, window(d, sys.argv[2]))
    elif what == 'allow':
        allow(d, sys.argv[2])
    elif what == 'workarea':
        workarea(d)
    elif what == 'managed':
        managed(d)
    elif what == 'wmcheck':
        wmcheck(d)
    elif what == 'toplevel':
        toplevel(d, window(d, sys.argv[2]))
    elif what == 'netclose':
        netclose(d, window(d, sys.argv[2]))
    elif what == 'xsettings':
        xsettings(d, [(a.split('=')[0], int(a.split('=')[1])) for a in sys.argv[2:]])
    else:
        sys.exit('unknown command: ' + what)


if __name__ == '__main__':
    main()
