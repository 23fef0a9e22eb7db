#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""Judges the opening animation from the X server's record of the frame.

Usage: unroll_check.py RUN...    where each RUN is a folder holding
  scale     the QT_SCALE_FACTOR of the run
  trace     the root window's substructure events (xclient.py trace)
  client    the program's main window id
  hints     WM_NORMAL_HINTS "minw minh maxw maxh" of that window
  extents   its _NET_FRAME_EXTENTS "left right top bottom"
  workarea  the desktop's work area "x y width height"
The first RUN must be the one at scale 1: the others' timing is measured
against it.

All sizes are the X server's, that is device pixels. A twip is 1/1440 inch and
Qt's logical pixel is 1/96 inch, so one device pixel is 15 / scale twips. A step
grows the outer height and lifts the top by the design's amounts
(tests/design.txt), each rounded to whole device pixels.
"""
import os
import sys

# A test leaves nothing behind in the source tree, not even Python's cache.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from design import GROWTH_TWIPS, LIFT_TWIPS, STOP_TWIPS, TWIPS_PER_PIXEL  # noqa: E402
# How much longer a step may take at another scale than at scale 1.
STEP_TIME_RATIO = 6


def read(run, name):
    with open('%s/%s' % (run, name)) as f:
        return f.read().split()


def frames(run):
    """The frame's geometry from its first map on: [(ms, x, y, w, h)]."""
    client = int(read(run, 'client')[0], 0)
    frame = None
    last = None
    mapped = False
    out = []
    with open(run + '/trace') as f:
        for line in f:
            ms, kind, win, *rest = line.split()
            win = int(win, 16)
            if kind == 'reparent' and win == client and frame is None:
                frame = int(rest[0], 16)
            if frame is None or win != frame:
                continue
            if kind in ('create', 'configure'):
                last = (float(ms), *map(int, rest[:4]))
                if mapped:
                    out.append(last)
            elif kind == 'map' and not mapped:
                mapped = True
                if last is None:
                    raise SystemExit('%s: the frame was mapped before its size was known' % run)
                out.append((float(ms), *last[1:]))
    if not mapped:
        raise SystemExit('%s: the window manager never mapped a frame for the window' % run)
    # A configure that changes nothing is no frame of its own.
    steps = [out[0]]
    for g in out[1:]:
        if g[1:] != steps[-1][1:]:
            steps.append(g)
    return steps


def judge(run, failures):
    scale = float(read(run, 'scale')[0])
    minw, _, maxw, _ = map(int, read(run, 'hints'))
    left, right, top, bottom = map(int, read(run, 'extents'))
    ax, ay, aw, ah = map(int, read(run, 'workarea'))
    px_twips = TWIPS_PER_PIXEL / scale
    growth = round(GROWTH_TWIPS / px_twips)
    lift = round(LIFT_TWIPS / px_twips)
    stop = STOP_TWIPS / px_twips
    geo = frames(run)

    def fail(what):
        failures.append('scale %s: %s' % (scale, what))

    # On a busy machine openbox now and then maps the strip once where its
    # own placement puts a window of Qt's first size, a moment before the
    # program's position reaches it; the strip is then moved, at its own
    # size, and grows from there. Such moves before the first growth are
    # told, and the strip is judged from where it starts to grow.
    placed = 0
    while len(geo) > 1 and geo[1][3:] == geo[0][3:]:
        geo.pop(0)
        placed += 1
    t0, x0, y0, w0, h0 = geo[0]
    print('scale %s: first frame %dx%d%+d%+d, %d changes, last %dx%d%+d%+d after %.0f ms%s'
          % (scale, w0, h0, x0, y0, len(geo) - 1, geo[-1][3], geo[-1][4], geo[-1][1],
             geo[-1][2], geo[-1][0] - t0,
             ', after %d move(s) of the strip before it grew' % placed if placed else ''))

    # Centred for its real outer size when it starts to grow (within 1 px;
    # compared as doubled coordinates, so that half pixels stay exact).
    if abs(2 * x0 + w0 - (2 * ax + aw)) > 2 or abs(2 * y0 + h0 - (2 * ay + ah)) > 2:
        fail('first frame %dx%d%+d%+d is not centred in the work area %dx%d%+d%+d'
             % (w0, h0, x0, y0, aw, ah, ax, ay))

    if minw != maxw:
        fail('WM_NORMAL_HINTS min width %d and max width %d differ' % (minw, maxw))
    want_w = minw + left + right
    moves = []
    prev = geo[0]
    centre0 = 2 * y0 + h0
    steps_so_far = 0
    for g in geo[1:]:
        t, x, y, w, h = g
        if w != want_w:
            moves.append('width %d, hints and frame make %d' % (w, want_w))
        if x != x0:
            moves.append('left edge %d, first %d' % (x, x0))
        if y > prev[2]:
            moves.append('top moved down %d -> %d' % (prev[2], y))
        if h < prev[4]:
            moves.append('height shrank %d -> %d' % (prev[4], h))
        if (h - prev[4]) % growth:
            moves.append('height grew by %d, not a multiple of %d' % (h - prev[4], growth))
        steps_so_far = (h - h0) // growth
        # The carried rounding moves the centre by |growth / 2 - lift| a step.
        allowed = steps_so_far * abs(growth - 2 * lift) + 2
        if abs(2 * y + h - centre0) > allowed:
            moves.append('centre %.1f px from the first one at %dx%d%+d%+d (at most %.1f)'
                         % (abs(2 * y + h - centre0) / 2, w, h, x, y, allowed / 2))
        prev = g
    if w0 != want_w:
        moves.insert(0, 'first width %d, hints and frame make %d' % (w0, want_w))
    for m in moves[:8]:
        fail(m)
    if len(moves) > 8:
        fail('... and %d more' % (len(moves) - 8))

    t_end, _, y_end, _, h_end = geo[-1]
    if not (h_end >= stop and h_end - growth < stop):
        fail('ends %d px tall; the step that first reaches %.1f px should be the last' % (h_end, stop))
    steps = max(1, (h_end - h0) // growth)
    if y0 - y_end != steps * lift:
        fail('top rose %d px in %d steps, expected %d' % (y0 - y_end, steps, steps * lift))
    return scale, (t_end - t0) / steps


def main():
    failures = []
    times = [judge(run, failures) for run in sys.argv[1:]]
    base_scale, base = times[0]
    if base_scale != 1:
        raise SystemExit('the first run must be at scale 1')
    for scale, per_step in times[1:]:
        ratio = per_step / max(base, 0.001)
        print('scale %s: %.2f ms a step, %.1f times scale 1' % (scale, per_step, ratio))
        if ratio > STEP_TIME_RATIO:
            failures.append('scale %s: a step takes %.1f times as long as at scale 1 (%.2f ms vs %.2f ms)'
                            % (scale, ratio, per_step, base))
    for f in failures:
        print('FAIL: ' + f)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
