// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/desktop_motion.h"

#include <xcb/xcb.h>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <cstring>

#include "ui/xcb.h"

namespace motion {

namespace {

// The value of key in [section] of an ini-style file, as the desktop's own
// readers take it: the first one stated, spaces about it trimmed.
std::optional<QByteArray> iniValue(QByteArrayView text, QByteArrayView section,
                                   QByteArrayView key) {
    bool inSection = false;
    for (const QByteArray& raw : QByteArray(text.data(), text.size()).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            inSection = line == QByteArray("[") + section.toByteArray() + "]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq < 0) continue;
        if (line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// XSETTINGS' numbers, in the byte order its owner wrote them in.
struct Reader {
    QByteArrayView data;
    bool bigEndian = false;
    qsizetype at = 0;
    bool has(qsizetype n) const { return at + n <= data.size(); }
    quint32 card(int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto b = static_cast<quint8>(data[at + (bigEndian ? i : bytes - 1 - i)]);
            v = (v << 8) | b;
        }
        at += bytes;
        return v;
    }
    static qsizetype padded(qsizetype n) { return (n + 3) & ~qsizetype(3); }
};

// The settings the XSETTINGS owner of the program's screen publishes, if one runs.
std::optional<QByteArray> xsettings() {
    xcb_connection_t* c = qtXcbConnection();
    if (!c || xcb_connection_has_error(c)) return std::nullopt;
    // The screen the connection was opened on, as DISPLAY names it.
    int screen = 0;
    int number = 0;
    char* host = nullptr;
    const QByteArray display = qgetenv("DISPLAY");
    if (xcb_parse_display(display.constData(), &host, &number, &screen) == 0) screen = 0;
    std::free(host);
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(screen);
    const QByteArray property = "_XSETTINGS_SETTINGS";
    const xcb_intern_atom_cookie_t sc =
        xcb_intern_atom(c, 1, static_cast<std::uint16_t>(selection.size()), selection.constData());
    const xcb_intern_atom_cookie_t pc =
        xcb_intern_atom(c, 1, static_cast<std::uint16_t>(property.size()), property.constData());
    const XcbReply<xcb_intern_atom_reply_t> sa(xcb_intern_atom_reply(c, sc, nullptr));
    const XcbReply<xcb_intern_atom_reply_t> pa(xcb_intern_atom_reply(c, pc, nullptr));
    // Atoms only an XSETTINGS owner would have made: none, no owner.
    if (!sa || !pa || sa->atom == XCB_ATOM_NONE || pa->atom == XCB_ATOM_NONE) return std::nullopt;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, sa->atom), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> value(xcb_get_property_reply(
        c, xcb_get_property(c, 0, owner->owner, pa->atom, pa->atom, 0, 1U << 16), nullptr));
    if (!value || value->format != 8) return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(value.p)),
                      xcb_get_property_value_length(value.p));
}

}  // namespace

std::optional<bool> fromXSettings(QByteArrayView settings) {
    // freedesktop.org's XSETTINGS: the byte order, three bytes of padding,
    // a serial and the number of settings; each an integer, a string or a
    // colour, by its name.
    Reader r{settings};
    if (!r.has(12)) return std::nullopt;
    const char order = settings[0];
    r.bigEndian = order == 1 || order == 'B';
    r.at = 8;
    const quint32 count = r.card(4);
    for (quint32 i = 0; i < count; ++i) {
        if (!r.has(4)) return std::nullopt;
        const auto type = static_cast<quint8>(settings[r.at]);
        r.at += 2;
        const qsizetype nameLength = r.card(2);
        if (!r.has(Reader::padded(nameLength) + 4)) return std::nullopt;
        const QByteArrayView name = settings.sliced(r.at, nameLength);
        r.at += Reader::padded(nameLength) + 4;  // and the serial of its last change
        switch (type) {
            case 0: {  // an integer
                if (!r.has(4)) return std::nullopt;
                const auto v = static_cast<qint32>(r.card(4));
                if (name == "Gtk/EnableAnimations") return v != 0;
                break;
            }
            case 1: {  // a string
                if (!r.has(4)) return std::nullopt;
                const qsizetype length = r.card(4);
                if (!r.has(Reader::padded(length))) return std::nullopt;
                r.at += Reader::padded(length);
                break;
            }
            case 2:  // a colour, four 16-bit channels
                if (!r.has(8)) return std::nullopt;
                r.at += 8;
                break;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<bool> fromGtkSettings(QByteArrayView settingsIni) {
    // GLib's key files take true and false, and 1 and 0.
    const std::optional<QByteArray> v = iniValue(settingsIni, "Settings", "gtk-enable-animations");
    if (!v) return std::nullopt;
    if (*v == "false" || *v == "0") return false;
    if (*v == "true" || *v == "1") return true;
    return std::nullopt;
}

std::optional<bool> fromKdeGlobals(QByteArrayView kdeglobals) {
    // KDE's slider of animation speed: at its end, "Instant", the factor is 0.
    const std::optional<QByteArray> v = iniValue(kdeglobals, "KDE", "AnimationDurationFactor");
    if (!v) return std::nullopt;
    bool ok = false;
    const double factor = v->toDouble(&ok);
    if (!ok) return std::nullopt;
    return factor > 0;
}

QStringList configDirs() {
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : home);
    const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS");
    const QStringList listed =
        (system.isEmpty() ? QStringLiteral("/etc/xdg") : system).split(u':', Qt::SkipEmptyParts);
    dirs << listed;
    return dirs;
}

bool desktopAsksForNone() {
    // The first file that tells, the user's before the system's.
    const auto fromFiles = [](const QStringList& dirs, const QString& name,
                              auto reading) -> std::optional<bool> {
        for (const QString& dir : dirs) {
            if (const std::optional<QByteArray> text = readFile(dir + u'/' + name)) {
                if (const std::optional<bool> says = reading(*text)) return says;
            }
        }
        return std::nullopt;
    };
    const QStringList dirs = configDirs();
    if (fromFiles(dirs, QStringLiteral("kdeglobals"), fromKdeGlobals) == false) return true;
    // A running settings daemon is what GTK itself follows over its files;
    // GTK 3 reads /etc's file last.
    std::optional<bool> gtk;
    if (const std::optional<QByteArray> x = xsettings()) gtk = fromXSettings(*x);
    if (!gtk) gtk = fromFiles(dirs, QStringLiteral("gtk-4.0/settings.ini"), fromGtkSettings);
    if (!gtk)
        gtk = fromFiles(dirs + QStringList{QStringLiteral("/etc")},
                        QStringLiteral("gtk-3.0/settings.ini"), fromGtkSettings);
    return gtk == false;
}

}  // namespace motion
