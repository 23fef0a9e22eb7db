#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""Judges one opening under an X11 window manager from the X server's record.

Usage: x11_check.py TRACE CLIENT FRAME SCALE WORKAREA SCREEN_W SCREEN_H [--cap]
                    [--visible=LEFT,RIGHT,TOP,BOTTOM]
  TRACE     the root window's substructure events (xclient.py trace)
  CLIENT    the program's main window; FRAME its ancestor among the root's
            children (the client itself where nothing reparents it)
  WORKAREA  a file with the work area "x y width height" (an empty one means
            the screen)
  --cap     the window manager lets the window grow only so far: the unroll
            ends where it stopped, and no step after that is asked for
  --visible the frame drawn is the client with these extents around it, not
            the frame window

What a person sees, in the X server's pixels (TWIPS_PER_PIXEL / SCALE twips each): the strip
is mapped soon after the window is made, a thin strip, centred on the work
area; it grows by the design's step (tests/design.txt), one frame a step,
never changing its width; it ends at the first outer height at the design's
stop or past it, centred on the work area up to the rounding each step carries,
and wholly on the screen. Its size stays fixed between steps: the window's
WM_NORMAL_HINTS allow two heights for one step at most, and one at the end (a
window manager may resize a window to any height they allow, and one that tiles
takes open hints for a window to tile); only changes read sure (xclient.py
trace) are judged. Prints one line:
  steps N, outer height H px = T twips, centre off by DX, DY px, strip S px
  mapped M ms after the window was made
"""
import os
import sys

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from design import GROWTH_TWIPS, LIFT_TWIPS, STOP_TWIPS, TWIPS_PER_PIXEL  # noqa: E402
# From the window's creation to its first map: the program asks the window
# manager for its frame, and may wait a few milliseconds for the answer. The
# fault this catches is a wait of a whole second for an answer that comes
# only after the map (fluxbox); the rest of the span is the program building
# its window, which a busy machine stretches (556 ms seen under a load of
# 40 on 15 cores), so the bound sits just below that second.
MAP_WITHIN_MS = 900
# The strip: 30 twips of client area and a title bar.
STRIP_BELOW_TWIPS = 1500


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    capped = '--cap' in sys.argv
    # --visible=LEFT,RIGHT,TOP,BOTTOM: the frame that shows is the client and
    # these extents, not the frame window (marco's holds invisible borders
    # of its own around a window that may be resized).
    visible = next((tuple(map(int, a.split('=', 1)[1].split(',')))
                    for a in sys.argv[1:] if a.startswith('--visible=')), None)

    def shows(frame_geo):
        # A frame window made 1x1 and sized after its map (KWin) shows
        # nothing until then, whatever extents are drawn about the client.
        return frame_geo[3] > 1 and frame_geo[4] > 1

    def seen_of(frame_geo):
        _, fx, fy, _, _ = frame_geo
        ix, iy, iw, ih = inner
        left, right, top, bottom = visible
        return (fx + ix - left, fy + iy - top, iw + left + right, ih + top + bottom)
    trace, client, frame, scale, workarea, screen_w, screen_h = args
    client, frame = int(client, 0), int(frame, 0)
    scale = float(scale)
    screen_w, screen_h = int(screen_w), int(screen_h)
    with open(workarea) as f:
        ax, ay, aw, ah = map(int, f.read().split())
    if aw <= 0 or ah <= 0:
        ax, ay, aw, ah = 0, 0, screen_w, screen_h

    px = TWIPS_PER_PIXEL / scale
    growth = round(GROWTH_TWIPS / px)
    lift = round(LIFT_TWIPS / px)
    failures = []

    created = None
    mapped_at = None
    last = None
    geo = []  # (ms, x, y, w, h) of the outer frame from its first map on
    hints = None  # the heights the client's size hints allow, (least, most)
    # Changes of the hints from the first map on: (least, most, read sure).
    changes = []
    inner = None  # the client's place and size inside its frame
    frame_half = False  # the last frame shown may be half of a change
    with open(trace) as f:
        for line in f:
            ms, kind, win, *rest = line.split()
            ms, win = float(ms), int(win, 16)
            if kind == 'create' and win == client and created is None:
                created = ms
            if kind == 'hints' and win == client:
                hints = tuple(map(int, rest[:2]))
                if mapped_at is not None:
                    changes.append((*hints, 'unsure' not in rest))
            if visible and kind == 'inner' and win == client and frame != client and 'sent' not in rest:
                # The client moves inside a frame whose window holds more
                # than is drawn: what shows is the client and the extents.
                # The window manager moves the frame and then the client in
                # it, one change: the frame's half of it is replaced.
                inner = tuple(map(int, rest[:4]))
                if mapped_at is not None and last is not None and shows(last):
                    if frame_half:
                        geo.pop()
                    geo.append((ms, *seen_of(last)))
                frame_half = False
                continue
            if win != frame:
                continue
            frame_half = False
            if kind in ('create', 'configure'):
                x, y, w, h, bw = map(int, rest[:5])
                last = (ms, x, y, w + 2 * bw, h + 2 * bw)
                if visible and frame == client:
                    # Nothing reparents the client, and the frame told is
                    # taken to be drawn about it (fake-slow).
                    left, right, top, bottom = visible
                    last = (ms, x - left, y - top, last[3] + left + right, last[4] + top + bottom)
                if mapped_at is not None and visible and inner:
                    if shows(last):
                        geo.append((ms, *seen_of(last)))
                        frame_half = True
                elif mapped_at is not None:
                    geo.append(last)
            elif kind == 'map' and mapped_at is None:
                mapped_at = ms
                if last is None:
                    sys.exit('FAIL: the frame was mapped before its size was known')
                if not (visible and inner):
                    geo.append((ms, *last[1:]))
                elif shows(last):
                    geo.append((ms, *seen_of(last)))
    if mapped_at is None:
        sys.exit('FAIL: the window was never mapped')
    if not geo:
        sys.exit('FAIL: the frame never showed more than a pixel')
    # A frame made 1x1 and sized after its map (KWin) shows nothing until then.
    while len(geo) > 1 and (geo[0][3] <= 1 or geo[0][4] <= 1):
        geo.pop(0)
    # A configure that changes nothing is no frame of its own.
    seen = [geo[0]]
    for g in geo[1:]:
        if g[1:] != seen[-1][1:]:
            seen.append(g)
    geo = seen

    if created is not None and mapped_at - created > MAP_WITHIN_MS:
        failures.append('mapped %.0f ms after the window was made (at most %d)'
                        % (mapped_at - created, MAP_WITHIN_MS))
    first = geo[0]
    if first[4] * px >= STRIP_BELOW_TWIPS:
        failures.append('first shown %d px (%.0f twips) tall: no strip' % (first[4], first[4] * px))

    # Moves before the first step centre the strip once its frame is known,
    # and the window manager may give the strip a least size of its own: a
    # pixel or two more (KWin 5.27, 6.3), or tens of them as it maps it
    # (KWin 6.7 on Wayland: 36 px of client): the first step is the first
    # growth of a step's size.
    first_step = next((i for i in range(1, len(geo))
                       if abs(geo[i][4] - geo[i - 1][4] - growth) <= 1), None)
    grown = [i for i in range(1, len(geo)) if geo[i][4] != geo[i - 1][4] and
             (first_step is None or i >= first_step)]
    start = geo[grown[0] - 1] if grown else geo[-1]
    _, x0, y0, w0, h0 = start
    # Within a pixel and a half: the corner is a whole pixel, and Qt places
    # the strip in its own pixels, which the X server's may round away.
    if abs(2 * y0 + h0 - (2 * ay + ah)) > 3 or abs(2 * x0 + w0 - (2 * ax + aw)) > 3:
        failures.append('the strip %dx%d%+d%+d is not centred on the work area %dx%d%+d%+d'
                        % (w0, h0, x0, y0, aw, ah, ax, ay))
    odd = []
    for i in grown:
        prev, g = geo[i - 1], geo[i]
        if g[4] - prev[4] != growth and not (capped and i == grown[-1] and 0 < g[4] - prev[4] < growth):
            odd.append('height %d -> %d (steps are %d px)' % (prev[4], g[4], growth))
    # A step is one frame: a window that grows and moves apart shows the
    # half-done step (capped: the refused step's lift and the end's re-centre
    # for the height it got).
    after_start = geo[geo.index(start) + 1:]
    moves = [i for i, g in enumerate(after_start, geo.index(start) + 1)
             if g[4] == geo[i - 1][4] and not (capped and i >= len(geo) - 2)]
    if moves:
        odd.append('%d frame(s) moved apart from a step, the first to %+d%+d at height %d'
                   % (len(moves), geo[moves[0]][1], geo[moves[0]][2], geo[moves[0]][4]))
    for g in after_start:
        if g[3] != w0:
            odd.append('width %d, first %d' % (g[3], w0))
    for g in geo[geo.index(start) + 1:]:
        if g[1] != x0:
            odd.append('left edge %d, first %d' % (g[1], x0))
    failures += odd[:6]
    if len(odd) > 6:
        failures.append('... and %d more' % (len(odd) - 6))

    # Each step opens the hints for itself alone: two openings read sure one
    # after the other are hints left open from one step into the next.
    unfixed = [(a, b) for a, b in zip(changes, changes[1:])
               if a[2] and b[2] and a[0] != a[1] and b[0] != b[1]]
    if unfixed:
        failures.append('%d of %d changes of the size hints left them open from one step into '
                        'the next (%d to %d, then %d to %d)'
                        % (len(unfixed), len(changes), *unfixed[0][0][:2], *unfixed[0][1][:2]))
    if hints is None or hints[0] != hints[1]:
        failures.append('the size hints end allowing heights %s, not one' % (hints,))

    _, x, y, w, h = geo[-1]
    steps = len(grown)
    if not capped and not (h * px >= STOP_TWIPS and (h - growth) * px < STOP_TWIPS):
        failures.append('ends %d px (%.0f twips) tall; the first height of %d twips or more '
                        'is %d px' % (h, h * px, STOP_TWIPS, -(-STOP_TWIPS // px)))
    dx2, dy2 = 2 * x + w - (2 * ax + aw), 2 * y + h - (2 * ay + ah)
    # The carried rounding of each step, and a pixel and a half at the start:
    # the program leaves a strip within a pixel of its centred place, which
    # whole pixels put half a pixel off already where the heights' difference
    # is odd.
    drift = steps * abs(growth - 2 * lift) + 3
    if abs(dx2) > 2 or abs(dy2) > drift:
        failures.append('ends %dx%d%+d%+d, its centre %.1f, %.1f px off the work area\'s '
                        '(at most 1, %.1f)' % (w, h, x, y, dx2 / 2, dy2 / 2, drift / 2))
    if x < 0 or y < 0 or x + w > screen_w or y + h > screen_h:
        failures.append('ends %dx%d%+d%+d, not wholly on the %dx%d screen'
                        % (w, h, x, y, screen_w, screen_h))
    print('steps %d, outer height %d px = %.0f twips, centre off by %.1f, %.1f px, '
          'strip %d px mapped %.0f ms after the window was made'
          % (steps, h, h * px, dx2 / 2, dy2 / 2, first[4],
             mapped_at - created if created is not None else -1))
    for f in failures:
        print('FAIL: ' + f)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
