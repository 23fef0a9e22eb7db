// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The start of the program before its window: which display it goes to, and
// what becomes of Qt's messages while the application object is built.

#include <QLoggingCategory>
#include <QtTest>

#include "ui/startup_guard.h"

Q_DECLARE_METATYPE(startup::DisplayChoice)
Q_DECLARE_METATYPE(startup::FailedPlatform)

namespace {

struct Logged {
    QtMsgType type;
    QString category;
    QString text;
    bool hasCategory;  // an empty one would be printed as ": text"
    friend bool operator==(const Logged&, const Logged&) = default;
};
QList<Logged> logged;

void recorder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    logged.append({type, QString::fromUtf8(context.category), text, context.category != nullptr});
}

Q_LOGGING_CATEGORY(lcPlatform, "qt.qpa.test")

}  // namespace

class StartupGuardTest : public QObject {
    Q_OBJECT

private slots:
    void chooseDisplay_data();
    void chooseDisplay();
    void startFailure_data();
    void startFailure();
    void commandLine_data();
    void commandLine();
    void messagesHeldUntilTheApplicationStands();
};

void StartupGuardTest::chooseDisplay_data() {
    QTest::addColumn<bool>("platformChosen");  // QT_QPA_PLATFORM
    QTest::addColumn<bool>("x11");             // DISPLAY
    QTest::addColumn<bool>("wayland");         // WAYLAND_DISPLAY
    QTest::addColumn<startup::DisplayChoice>("expected");
    using startup::DisplayChoice;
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
    QFETCH(startup::DisplayChoice, expected);
    QCOMPARE(startup::chooseDisplay(platformChosen, x11, wayland), expected);
}

void StartupGuardTest::startFailure_data() {
    QTest::addColumn<QList<startup::FailedPlatform>>("tried");
    QTest::addColumn<QStringList>("named");     // each must be in the sentence
    QTest::addColumn<QStringList>("notNamed");  // none may be
    using F = startup::FailedPlatform;
    const QString wayland = QStringLiteral("/run/user/1000/wayland-0");
    QTest::newRow("X display unreachable")
        << QList<F>{{QStringLiteral("xcb"), true, QStringLiteral(":97")}}
        << QStringList{QStringLiteral("\u00AB:97\u00BB")} << QStringList{QStringLiteral("paquete")};
    QTest::newRow("Wayland socket unreachable")
        << QList<F>{{QStringLiteral("wayland"), true, wayland}} << QStringList{wayland}
        << QStringList{QStringLiteral("qt6-wayland")};
    QTest::newRow("Wayland plugin missing")
        << QList<F>{{QStringLiteral("wayland"), false, wayland}}
        << QStringList{QStringLiteral("\u00ABwayland\u00BB"), QStringLiteral("qt6-wayland")}
        << QStringList{wayland};
    QTest::newRow("X11 plugin missing")
        << QList<F>{{QStringLiteral("xcb"), false, QStringLiteral(":0")}}
        << QStringList{QStringLiteral("\u00ABxcb\u00BB"), QStringLiteral("qt6-qpa-plugins")}
        << QStringList{};
    // X11 first, then Wayland, and neither opened: both displays are named.
    QTest::newRow("both unreachable")
        << QList<F>{{QStringLiteral("xcb"), true, QStringLiteral(":96")},
                    {QStringLiteral("wayland"), true, wayland}}
        << QStringList{QStringLiteral(":96"), wayland} << QStringList{QStringLiteral("paquete")};
    // A stale DISPLAY and no Wayland plugin: installing the plugin is what helps.
    QTest::newRow("X unreachable, Wayland plugin missing")
        << QList<F>{{QStringLiteral("xcb"), true, QStringLiteral(":96")},
                    {QStringLiteral("wayland"), false, wayland}}
        << QStringList{QStringLiteral("qt6-wayland")} << QStringList{QStringLiteral(":96")};
    // "wayland;xcb" with DISPLAY unset: X11 is named by what it lacks.
    QTest::newRow("Wayland unreachable, no X display given")
        << QList<F>{{QStringLiteral("wayland"), true, wayland}, {QStringLiteral("xcb"), true, {}}}
        << QStringList{wayland, QStringLiteral("DISPLAY")}
        << QStringList{QStringLiteral("\u00ABxcb\u00BB")};
    // A name that is no Qt platform: no package brings it.
    QTest::newRow("no such platform")
        << QList<F>{{QStringLiteral("wayalnd"), false, QStringLiteral("wayalnd")}}
        << QStringList{QStringLiteral("\u00ABwayalnd\u00BB")}
        << QStringList{QStringLiteral("paquete"), QStringLiteral("qt6-")};
    // A name of 100 000 letters is cut short in a line that stays one line.
    const QString longName(100000, QLatin1Char('a'));
    QTest::newRow("a very long name")
        << QList<F>{{longName, false, longName}} << QStringList{QStringLiteral("aaaa\u2026\u00BB")}
        << QStringList{QString(300, QLatin1Char('a'))};
}

void StartupGuardTest::startFailure() {
    QFETCH(QList<startup::FailedPlatform>, tried);
    QFETCH(QStringList, named);
    QFETCH(QStringList, notNamed);
    const QString sentence = startup::startFailure(tried);
    QVERIFY2(sentence.startsWith(QStringLiteral("quembar-tarvolin: ")), qPrintable(sentence));
    QVERIFY2(!sentence.contains(QLatin1Char('\n')), qPrintable(sentence));
    for (const QString& n : named) QVERIFY2(sentence.contains(n), qPrintable(sentence));
    for (const QString& n : notNamed) QVERIFY2(!sentence.contains(n), qPrintable(sentence));
}

// The command line as Qt reads it: its options with one dash or two, each
// taking the word after it.
void StartupGuardTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    using L = QStringList;
    const QString none;
    QTest::newRow("nothing") << L{} << none << none;
    QTest::newRow("-platform") << L{"-platform", "offscreen"} << "offscreen" << none;
    QTest::newRow("--platform") << L{"--platform", "offscreen"} << "offscreen" << none;
    QTest::newRow("-display") << L{"-display", ":5"} << none << ":5";
    QTest::newRow("--display") << L{"--display", ":5"} << none << ":5";
    QTest::newRow("both, among other words")
        << L{"extra", "--platform", "xcb:x", "-style", "Fusion", "--display", ":7", "more"}
        << "xcb:x" << ":7";
    QTest::newRow("the last -platform wins")
        << L{"-platform", "wayland", "--platform", "xcb"} << "xcb" << none;
    // Qt reads no "-platform=NAME", nor "---platform".
    QTest::newRow("-platform=NAME") << L{"-platform=offscreen", "--display=:5"} << none << none;
    QTest::newRow("three dashes") << L{"---platform", "offscreen"} << none << none;
    // The word after an option is its value, whatever it is.
    QTest::newRow("-platform takes -display")
        << L{"-platform", "-display", ":5"} << "-display" << none;
    QTest::newRow("-qwindowtitle takes -platform")
        << L{"-qwindowtitle", "-platform", "offscreen"} << none << none;
    QTest::newRow("-name takes -display") << L{"-name", "-display", ":5"} << none << none;
    QTest::newRow("-display after -platform's value")
        << L{"-platform", "xcb", "-display", ":5"} << "xcb" << ":5";
    // An option with nothing after it is no choice.
    QTest::newRow("-platform last") << L{"-display", ":5", "-platform"} << none << ":5";
    QTest::newRow("-display last") << L{"--platform", "xcb", "--display"} << "xcb" << none;
}

void StartupGuardTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QList<QByteArray> words{QByteArrayLiteral("quembar-tarvolin")};
    for (const QString& a : std::as_const(arguments)) words << a.toLocal8Bit();
    QList<char*> argv;
    for (QByteArray& w : words) argv << w.data();
    argv << nullptr;
    const startup::DisplayRequest request(static_cast<int>(words.size()), argv.data());
    QCOMPARE(request.platformOption(), platform);
    QCOMPARE(request.displayOption(), display);
}

void StartupGuardTest::messagesHeldUntilTheApplicationStands() {
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(recorder);
    char name[] = "startup_guard_test";
    char* argv[] = {name, nullptr};
    const startup::DisplayRequest display(1, argv);
    startup::MessageHold hold(display);
    qCWarning(lcPlatform, "held %d", 1);
    qInfo("held %d", 2);
    // Qt gives some messages no category at all.
    qt_message_output(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, nullptr),
                      QStringLiteral("held 3"));
    QVERIFY(logged.isEmpty());

    hold.release();
    // Passed on in their order, each with its own type, category and text.
    const QList<Logged> held{
        {QtWarningMsg, QStringLiteral("qt.qpa.test"), QStringLiteral("held 1"), true},
        {QtInfoMsg, QStringLiteral("default"), QStringLiteral("held 2"), true},
        {QtWarningMsg, QString(), QStringLiteral("held 3"), false}};
    QCOMPARE(logged, held);
    // From now on a message goes straight through.
    qWarning("after");
    QCOMPARE(logged.size(), 4);
    QCOMPARE(logged.last().text, QStringLiteral("after"));
    qInstallMessageHandler(before);
}

QTEST_GUILESS_MAIN(StartupGuardTest)
#include "startup_guard_test.moc"
