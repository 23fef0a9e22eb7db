#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Ilvaneth
# SPDX-License-Identifier: GPL-3.0-or-later
#
"""Lays out the outputs of a KWin on Wayland, as its display settings would.

Usage: kwin_outputs.py NAME:SETTING[,SETTING...] ...
  SETTING: x=X  y=Y  scale=S  transform=T (0 normal, 1 turned 90 degrees)
           primary
(WAYLAND_DISPLAY and XDG_RUNTIME_DIR name KWin's socket.) Prints each
output's name and geometry as KWin tells them after the change; exits 1 when
KWin refuses it.

KWin's own output-management protocol (kde_output_management_v2), spoken on
the wire: kscreen-doctor, which speaks it too, crashes on KWin 5.27's virtual
outputs (libkscreen 5.27) and finds none of KWin 6.3's by the ids it lists.
Only the first requests and events of each interface are used, those every
version since KWin 5.24 has, so the opcodes below hold for all of them.
KWin 5 and 6.3 offer each output as a global of its own; newer ones (6.7)
through one registry global that tells each output as an object it makes.
"""
import os
import socket
import struct
import sys

DISPLAY, REGISTRY = 1, 2
# kde_output_device_v2 events, kde_output_configuration_v2 requests and events.
DEV_GEOMETRY, DEV_DONE, DEV_SCALE, DEV_NAME = 0, 3, 4, 14
DEV_MODE_EVENT, DEV_CURRENT_MODE = 2, 1
# kde_output_device_registry_v2 (from version 21): an output made.
DEVICE_REGISTRY_VERSION, REGISTRY_OUTPUT = 21, 1
MODE_SIZE = 0
CFG_TRANSFORM, CFG_POSITION, CFG_SCALE, CFG_APPLY = 2, 3, 4, 5
CFG_SET_PRIMARY, CFG_SET_PRIORITY = 10, 11
CFG_APPLIED, CFG_FAILED = 0, 1


def string(s):
    b = s.encode() + b'\0'
    return struct.pack('<I', len(b)) + b + b'\0' * (-len(b) % 4)


class Wire:
    def __init__(self):
        path = os.environ['WAYLAND_DISPLAY']
        if not path.startswith('/'):
            path = os.path.join(os.environ['XDG_RUNTIME_DIR'], path)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(20)
        self.sock.connect(path)
        self.buf = b''
        self.next_id = 3

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b''):
        self.sock.sendall(struct.pack('<II', obj, (8 + len(payload)) << 16 | opcode) + payload)

    def event(self):
        while True:
            if len(self.buf) >= 8:
                obj, word = struct.unpack_from('<II', self.buf)
                size = word >> 16
                if len(self.buf) >= size:
                    body, self.buf = self.buf[8:size], self.buf[size:]
                    return obj, word & 0xffff, body
            chunk = self.sock.recv(65536)
            if not chunk:
                raise SystemExit('kwin_outputs: KWin closed the connection')
            self.buf += chunk

    def roundtrip(self, handle):
        callback = self.new_id()
        self.send(DISPLAY, 0, struct.pack('<I', callback))  # wl_display.sync
        while True:
            obj, op, body = self.event()
            if obj == callback:
                return
            if obj == DISPLAY and op == 0:
                _, code = struct.unpack_from('<II', body)
                raise SystemExit(f'kwin_outputs: protocol error {code}: {read_string(body, 8)[0]}')
            handle(obj, op, body)


def read_string(body, at):
    n, = struct.unpack_from('<I', body, at)
    return body[at + 4:at + 4 + n - 1].decode(), at + 4 + n + (-n % 4)


def main():
    wanted = {}
    for arg in sys.argv[1:]:
        name, _, settings = arg.partition(':')
        wanted[name] = dict(s.partition('=')[::2] for s in settings.split(',') if s)
    wire = Wire()
    wire.send(DISPLAY, 1, struct.pack('<I', REGISTRY))  # wl_display.get_registry
    globals_ = {}

    def on_global(obj, op, body):
        if obj == REGISTRY and op == 0:
            name, = struct.unpack_from('<I', body)
            interface, at = read_string(body, 4)
            version, = struct.unpack_from('<I', body, at)
            globals_.setdefault(interface, []).append((name, version))

    wire.roundtrip(on_global)
    outputs_global = 'kde_output_device_registry_v2' in globals_ or 'kde_output_device_v2' in globals_
    if 'kde_output_management_v2' not in globals_ or not outputs_global:
        raise SystemExit('kwin_outputs: KWin offers no output management here')

    def bind(name, interface, version):
        obj = wire.new_id()
        wire.send(REGISTRY, 0, struct.pack('<I', name) + string(interface) + struct.pack('<II', version, obj))
        return obj

    devices = {}  # object id -> what it told
    modes = {}  # mode object id -> (width, height)
    device_registry = None
    if 'kde_output_device_registry_v2' in globals_:
        name, version = globals_['kde_output_device_registry_v2'][0]
        device_registry = bind(name, 'kde_output_device_registry_v2', min(version, DEVICE_REGISTRY_VERSION))
    else:
        for name, version in globals_['kde_output_device_v2']:
            devices[bind(name, 'kde_output_device_v2', min(version, 2))] = {}
    mname, mversion = globals_['kde_output_management_v2'][0]
    mversion = min(mversion, 3)
    management = bind(mname, 'kde_output_management_v2', mversion)

    def on_device(obj, op, body):
        if obj == device_registry and op == REGISTRY_OUTPUT:
            devices[struct.unpack_from('<I', body)[0]] = {}
        elif obj in devices:
            d = devices[obj]
            if op == DEV_GEOMETRY:
                d['x'], d['y'] = struct.unpack_from('<ii', body)
                d['transform'], = struct.unpack_from('<i', body, len(body) - 4)
            elif op == DEV_SCALE:
                d['scale'] = struct.unpack_from('<i', body)[0] / 256
            elif op == DEV_NAME:
                d['name'] = read_string(body, 0)[0]
            elif op == DEV_MODE_EVENT:
                modes[struct.unpack_from('<I', body)[0]] = None
            elif op == DEV_CURRENT_MODE:
                d['mode'] = struct.unpack_from('<I', body)[0]
        elif obj in modes and op == MODE_SIZE:
            modes[obj] = struct.unpack_from('<ii', body)

    wire.roundtrip(on_device)
    by_name = {d.get('name', f'#{i}'): obj for i, (obj, d) in enumerate(devices.items())}
    missing = set(wanted) - set(by_name)
    if missing:
        raise SystemExit(f'kwin_outputs: no output {", ".join(sorted(missing))} among {", ".join(by_name)}')

    if wanted:
        config = wire.new_id()
        wire.send(management, 0, struct.pack('<I', config))
        primary = None
        for name, settings in wanted.items():
            dev = by_name[name]
            d = devices[dev]
            if 'x' in settings or 'y' in settings:
                x, y = int(settings.get('x', d['x'])), int(settings.get('y', d['y']))
                wire.send(config, CFG_POSITION, struct.pack('<Iii', dev, x, y))
            if 'scale' in settings:
                wire.send(config, CFG_SCALE, struct.pack('<Ii', dev, round(float(settings['scale']) * 256)))
            if 'transform' in settings:
                wire.send(config, CFG_TRANSFORM, struct.pack('<Ii', dev, int(settings['transform'])))
            if 'primary' in settings:
                primary = dev
        if primary is not None:
            if mversion >= 3:
                # Priorities are a ranking of all outputs, 1 the primary's:
                # one given alone, equal to another's, is refused.
                others = [dev for dev in devices if dev != primary]
                for rank, dev in enumerate([primary] + others, 1):
                    wire.send(config, CFG_SET_PRIORITY, struct.pack('<II', dev, rank))
            else:
                wire.send(config, CFG_SET_PRIMARY, struct.pack('<I', primary))
        wire.send(config, CFG_APPLY)
        while True:
            obj, op, body = wire.event()
            if obj == config:
                if op == CFG_FAILED:
                    raise SystemExit('kwin_outputs: KWin refused the layout')
                break
            on_device(obj, op, body)
        wire.roundtrip(on_device)

    for name, dev in sorted(by_name.items()):
        d = devices[dev]
        w, h = modes.get(d.get('mode')) or (0, 0)
        print(name, d.get('x'), d.get('y'), w, h, d.get('scale'), d.get('transform'))


if __name__ == '__main__':
    main()
