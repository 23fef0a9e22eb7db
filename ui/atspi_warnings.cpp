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
//
// And on every Qt since 6.4 (checked on 6.4.2 and 6.8.2): an opened list's
// viewport is a child widget of the list's view, but the view's interface
// (QAccessibleTable) does not count it among its children. A client that
// asks the viewport where it stands among its parent's children, as AT-SPI's
// GetIndexInParent does, gets no place, and Qt warns
// "QAccessibleTable::indexOfChild Fix my children..." with the viewport's
// role, on its default category: it says nothing of this program either.
// From Qt 6.8 the viewport's showing is kept from a screen reader
// (quietOwnChanges, accessibility.h), so Orca 48 does not ask; any other
// client still may, and on Qt 6.4 Orca 43 may too.
// workaround: qt-table-index-of-child (docs/workarounds.md)
//
// Only these exact texts are dropped; everything else goes on to the
// handler that was there before. Drop this once Qt's bridge knows the
// event, no longer warns of a client's late question, and its table knows
// its viewport.
namespace {

QtMessageHandler previousHandler = nullptr;

bool isNoise(const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("WARNING QAccessibleTable::indexOfChild Fix my children")))
        return true;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!context.category || std::strcmp(context.category, "qt.accessibility.atspi") != 0)
        return false;
    return message == QLatin1String(R"(Subscription string not handled: "Window:Destroy:")") ||
           message.startsWith(QLatin1String("Could not find accessible on path: ")) ||
           message.startsWith(QLatin1String(
               R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress")"));
#else
    (void)context;
    return false;
#endif
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && isNoise(context, message)) return;
    // Qt hands back its default handler where none had been installed.
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void keepAtspiNoiseQuiet() {
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(handler);
        return true;
    }();
    (void)installed;
}
