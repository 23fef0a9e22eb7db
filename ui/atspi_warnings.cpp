// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/atspi_warnings.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

// workaround: qt-atspi-warnings (docs/workarounds.md)

// Qt 6.8 turned the bridge's complaints about its clients from debug lines
// into warnings (category qt.accessibility.atspi). Two of them come in every
// session with Orca 48 and say nothing the program could act on:
// - 'Subscription string not handled: "Window:Destroy:"': Orca 48 listens
//   for AT-SPI's window:destroy event, which Qt 6.8's bridge does not know;
//   it sends what it knows all the same.
// - 'Could not find accessible on path: ...': Orca asks about an object that
//   has gone (a window that closes takes its objects with it); the bridge
//   answers the question with an error, which is all there is to say.
// Qt 6.11 adds one more at every start where an accessibility bus runs
// (at-spi2-core 2.62): 'AtSpiAdaptor::applicationInterface does not
// implement "GetApplicationBusAddress" ...', a question of the bus's that
// the bridge leaves unanswered, as Qt 6.8's did without a word.
// Only these exact texts of that one category are dropped; everything else
// goes on to the handler that was there before. Drop this once Qt's bridge
// knows the event and no longer warns of a client's late question.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

QtMessageHandler previousHandler = nullptr;

bool isNoise(const QMessageLogContext& context, const QString& message) {
    if (!context.category || std::strcmp(context.category, "qt.accessibility.atspi") != 0)
        return false;
    return message == QLatin1String(R"(Subscription string not handled: "Window:Destroy:")") ||
           message.startsWith(QLatin1String("Could not find accessible on path: ")) ||
           message.startsWith(QLatin1String(
               R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress")"));
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && isNoise(context, message)) return;
    // Qt hands back its default handler where none had been installed.
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace
#endif

void keepAtspiNoiseQuiet() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(handler);
        return true;
    }();
    (void)installed;
#endif
}
