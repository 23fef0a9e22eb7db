// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The start of the program before its window: which display it goes to, and
// what becomes of Qt's messages while the application object is built.

#include <QLoggingCategory>
#include <QtTest>

#include "ui/startup_guard.h"

Q_DECLARE_METATYPE(DisplayChoice)

namespace {

struct Logged {
    QtMsgType type;
    QString category;
    QString text;
    friend bool operator==(const Logged&, const Logged&) = default;
};
QList<Logged> logged;

void recorder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    logged.append({type, QString::fromUtf8(context.category), text});
}

Q_LOGGING_CATEGORY(lcPlatform, "qt.qpa.test")

}  // namespace

class StartupGuardTest : public QObject {
    Q_OBJECT

private slots:
    void chooseDisplay_data();
    void chooseDisplay();
    void messagesHeldUntilTheApplicationStands();
};

void StartupGuardTest::chooseDisplay_data() {
    QTest::addColumn<bool>("platformChosen");  // QT_QPA_PLATFORM
    QTest::addColumn<bool>("x11");             // DISPLAY
    QTest::addColumn<bool>("wayland");         // WAYLAND_DISPLAY
    QTest::addColumn<DisplayChoice>("expected");
    QTest::newRow("nothing") << false << false << false << DisplayChoice::None;
    QTest::newRow("X11 only") << false << true << false << DisplayChoice::AsQtChooses;
    // Without XWayland there is nothing better than Wayland itself.
    QTest::newRow("Wayland only") << false << false << true << DisplayChoice::AsQtChooses;
    QTest::newRow("Wayland with XWayland") << false << true << true << DisplayChoice::UseXWayland;
    // The user's choice stands, even with no display in sight.
    QTest::newRow("chosen, with both") << true << true << true << DisplayChoice::AsQtChooses;
    QTest::newRow("chosen, with none") << true << false << false << DisplayChoice::AsQtChooses;
}

void StartupGuardTest::chooseDisplay() {
    QFETCH(bool, platformChosen);
    QFETCH(bool, x11);
    QFETCH(bool, wayland);
    QFETCH(DisplayChoice, expected);
    QCOMPARE(::chooseDisplay(platformChosen, x11, wayland), expected);
}

void StartupGuardTest::messagesHeldUntilTheApplicationStands() {
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(recorder);
    startup::holdMessages();
    qCWarning(lcPlatform, "held %d", 1);
    qInfo("held %d", 2);
    QVERIFY(logged.isEmpty());

    startup::releaseMessages();
    // Passed on in their order, each with its own type, category and text.
    const QList<Logged> held{
        {QtWarningMsg, QStringLiteral("qt.qpa.test"), QStringLiteral("held 1")},
        {QtInfoMsg, QStringLiteral("default"), QStringLiteral("held 2")}};
    QCOMPARE(logged, held);
    // From now on a message goes straight through.
    qWarning("after");
    QCOMPARE(logged.size(), 3);
    QCOMPARE(logged.last().text, QStringLiteral("after"));
    qInstallMessageHandler(before);
}

QTEST_GUILESS_MAIN(StartupGuardTest)
#include "startup_guard_test.moc"
