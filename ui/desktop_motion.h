// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the desktop asks programs for no animation, from the settings that
// can be read as the window is built without delaying it: no D-Bus round
// trip, no process started.
//
// - XSETTINGS' Gtk/EnableAnimations, a property of the settings owner's
//   window on the X server (three round trips, pipelined to two). GNOME's
//   and Xfce's settings daemons publish it; GNOME's own setting,
//   org.gnome.desktop.interface enable-animations, reaches the program this
//   way, since gsd-xsettings carries it over (on X11 and to XWayland).
// - GTK's settings.ini, gtk-enable-animations, where no XSETTINGS owner
//   tells it: what GTK itself reads then.
// - KDE's kdeglobals, [KDE] AnimationDurationFactor=0.
//
// dconf's database is not read: its format is dconf's own, and its service
// is a D-Bus round trip away.

#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace motion {

// What each source says, where it says anything: true where it lets
// programs animate.
std::optional<bool> fromXSettings(QByteArrayView settings);
std::optional<bool> fromGtkSettings(QByteArrayView settingsIni);
std::optional<bool> fromKdeGlobals(QByteArrayView kdeglobals);

// The directories the settings files are looked for in, the user's first:
// $XDG_CONFIG_HOME (else ~/.config), then $XDG_CONFIG_DIRS (else /etc/xdg).
QStringList configDirs();

// All of them, read now; on X11 the X server is asked too.
bool desktopAsksForNone();

}  // namespace motion
