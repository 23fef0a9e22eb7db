// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/startup_guard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/texts.h"

namespace {

bool envSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// The display the user meant, as the environment names it.
QString displayName() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (envSet(name)) return qEnvironmentVariable(name);
    return QStringLiteral("?");
}

QtMessageHandler previousHandler = nullptr;
bool starting = true;
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
QList<HeldMessage> heldMessages;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString line = starting ? texts::kDisplayUnreachable.arg(displayName())
                                      : QStringLiteral("quembar-tarvolin: ") + message;
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::_Exit(EXIT_FAILURE);
    }
    if (starting) {
        heldMessages.append({type, QString::fromUtf8(context.category), message});
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

namespace startup {

bool prepareDisplay() {
    switch (
        chooseDisplay(envSet("QT_QPA_PLATFORM"), envSet("DISPLAY"), envSet("WAYLAND_DISPLAY"))) {
        case DisplayChoice::None:
            std::fprintf(stderr, "%s\n", texts::kNoDisplay.toLocal8Bit().constData());
            return false;
        case DisplayChoice::UseXWayland:
            qputenv("QT_QPA_PLATFORM", "xcb");
            break;
        case DisplayChoice::AsQtChooses:
            break;
    }
    return true;
}

void holdMessages() {
    starting = true;
    previousHandler = qInstallMessageHandler(messageHandler);
}

void releaseMessages() {
    starting = false;
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        if (previousHandler) previousHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace startup
