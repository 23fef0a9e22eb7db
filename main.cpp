// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/display_choice.h"
#include "ui/main_window.h"
#include "ui/texts.h"
#include "ui/translation.h"

#ifdef QUEMBAR_EXIT_AFTER_FIRST_FRAME
#include "bench/first_frame.h"  // benchmark build only: quits after the first painted frame
#endif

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

// Qt ends the process with abort() when it cannot open its platform, which
// leaves a core dump behind and a page of English advice. While the
// application starts, its messages are held back; if the start fails the user
// gets one plain sentence and the exit status 1 instead.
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

void releaseHeldMessages() {
    starting = false;
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        if (previousHandler) previousHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char* argv[]) {
    switch (
        chooseDisplay(envSet("QT_QPA_PLATFORM"), envSet("DISPLAY"), envSet("WAYLAND_DISPLAY"))) {
        case DisplayChoice::None:
            std::fprintf(stderr, "%s\n", texts::kNoDisplay.toLocal8Bit().constData());
            return EXIT_FAILURE;
        case DisplayChoice::UseXWayland:
            qputenv("QT_QPA_PLATFORM", "xcb");
            break;
        case DisplayChoice::AsQtChooses:
            break;
    }

    previousHandler = qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);
    releaseHeldMessages();
    installQtTranslation(app);  // Qt's own texts in Spanish too; English if missing

    QApplication::setApplicationName(QStringLiteral("quembar-tarvolin"));
    QApplication::setApplicationVersion(QStringLiteral(QUEMBAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.ilvaneth.QuembarTarvolin"));
    // No display name is set: Qt would append it to the title bar text.

    MainWindow window;
    window.show();
    return QApplication::exec();
}
