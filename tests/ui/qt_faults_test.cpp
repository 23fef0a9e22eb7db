// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own behaviour that the program works around (docs/workarounds.md),
// met with Qt alone, none of the program's interfaces installed: each is
// still there on every Qt its entry says it was checked on, which is what
// keeps the workaround. On a newer Qt what is found is told, for the
// re-check the build asks for; a Qt that no longer has the fault is where
// the workaround can go.

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVersionNumber>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The newest Qt an entry of the register says it was checked on.
QVersionNumber checkedUpTo(const QString& name) {
    QFile file(QStringLiteral(QUEMBAR_WORKAROUNDS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) qFatal("no register of workarounds");
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression entry(QStringLiteral("### `%1`\\n(?:- [^\\n]*\\n|  [^\\n]*\\n)*?"
                                                  "- Qt checked up to: ([0-9.]+)")
                                       .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = entry.match(text);
    if (!m.hasMatch()) qFatal("the register has no Qt version for %s", qPrintable(name));
    return QVersionNumber::fromString(m.captured(1));
}

// Judges what was found of one of Qt's faults: on the Qt versions the entry
// was checked on, the fault must still be there.
bool stillThere(const QString& name, bool found, const char* what) {
    const QVersionNumber checked = checkedUpTo(name);
    const QVersionNumber running = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    if (running > checked) {
        qInfo(
            "%s: Qt %s is newer than the %s it was checked on, and %s: re-check it "
            "(docs/workarounds.md)",
            qPrintable(name), qVersion(), qPrintable(checked.toString()),
            found ? "still has the fault" : "no longer has the fault");
        return true;
    }
    if (!found)
        qWarning("%s: Qt %s no longer %s; the workaround can go (docs/workarounds.md)",
                 qPrintable(name), qVersion(), what);
    return found;
}

constexpr char kWordAtEnd[] = "--qt-word-at-end";
constexpr char kJustStart[] = "--qt-just-start";
constexpr char kFirstName[] = "--qt-first-name";

// A socket in the temporary folder that takes connections and never
// answers, as a stopped daemon's does; gone with it. NAME has a %1 for the
// test's pid.
class SilentSocket {
public:
    explicit SilentSocket(const QString& name)
        : path_(QDir::temp().filePath(name.arg(QCoreApplication::applicationPid()))),
          encoded_(QFile::encodeName(path_)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(encoded_.size()) >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, encoded_.constData(),
                    static_cast<std::size_t>(encoded_.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::unlink(encoded_.constData());
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 8) == 0;
    }
    ~SilentSocket() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(encoded_.constData());
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    bool listening() const { return listening_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    QByteArray encoded_;
    int fd_ = -1;
    bool listening_ = false;
};

// Whether this program, started again with MODE in an environment CHANGE
// makes of this one's, ends within MS milliseconds; killed where it does not.
bool childEnds(const char* mode, int ms, const std::function<void(QProcessEnvironment&)>& change) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    change(env);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    if (!child.waitForStarted()) qFatal("the test could not start itself again");
    const bool ended = child.waitForFinished(ms);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    return ended;
}

// Asks Qt's own interface of a line edit for the word at the caret at the
// end of its text, and says what it answered.
int wordAtEnd() {
    QLineEdit edit(QStringLiteral("4.7"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text) return 2;
    int start = -1;
    int end = -1;
    const QString word = text->textAtOffset(3, QAccessible::WordBoundary, &start, &end);
    std::printf("answered [%d, %d) '%s'\n", start, end, qPrintable(word));
    return 0;
}

}  // namespace

class QtFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void textBoundariesNeverEnd() {
        // In a process of its own, which the loop would hold for good.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kWordAtEnd), QStringLiteral("-platform"),
                     QStringLiteral("offscreen")});
        QVERIFY(child.waitForStarted());
        // The answer takes microseconds; a busy machine is given seconds.
        const bool answered = child.waitForFinished(5000);
        if (!answered) {
            child.kill();
            child.waitForFinished();
        } else {
            QCOMPARE(child.exitCode(), 0);
        }
        QVERIFY(stillThere(QStringLiteral("qt-text-boundaries"), !answered,
                           "loops for ever over the word at a field's end"));
    }

    void textAttributeRunsAreEmpty() {
        QLineEdit edit(QStringLiteral("4.7"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface && iface->textInterface());
        int start = -1;
        int end = -1;
        iface->textInterface()->attributes(1, &start, &end);
        QVERIFY(start >= 0 && end >= start);
        QVERIFY(stillThere(QStringLiteral("qt-text-attribute-runs"), start == end,
                           "gives an empty run of attributes"));
    }

    void sessionManagerHoldsTheStart() {
        // A session manager that takes the connection and never answers: a
        // bare application, with the variable Qt reads, in a process of its own.
        const SilentSocket manager(QStringLiteral("quembar-ice-%1"));
        QVERIFY(manager.listening());
        // Built in milliseconds without a session manager; a busy machine is
        // given seconds.
        const bool started = childEnds(kJustStart, 5000, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("SESSION_MANAGER"),
                       QStringLiteral("local/%1:%2,unix/%1:%2")
                           .arg(QSysInfo::machineHostName(), manager.path()));
        });
        QVERIFY(stillThere(QStringLiteral("qt-session-registration"), !started,
                           "waits for the session manager as the application is built"));
    }

    void silentSessionBusHoldsTheBridge() {
        // A session bus that takes the connection and never answers (a
        // stopped daemon): a bare application that names a widget, in a
        // process of its own, as Qt's accessibility bridge then starts.
        const SilentSocket bus(QStringLiteral("quembar-bus-%1"));
        QVERIFY(bus.listening());
        const bool named = childEnds(kFirstName, 8000, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + bus.path());
            env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        });
        QVERIFY(stillThere(QStringLiteral("qt-dbus-no-time-limit"), !named,
                           "waits for a silent session bus as a widget gets its name"));
    }

    void fractionalScalesAskForIncrements() {
        // The test's one run is on X11 at a scale of 1.5 (tests/ui/CMakeLists.txt).
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
        QWidget window;
        window.setFixedSize(535, 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("WM_NORMAL_HINTS")});
        QVERIFY2(xprop.waitForFinished(10000), "xprop did not answer");
        const QString hints = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        QVERIFY2(hints.contains(QLatin1String("WM_NORMAL_HINTS")), qPrintable(hints));
        // xprop names each field it finds; the increments' one says "increment".
        const QRegularExpression increment(QStringLiteral("increment: (\\d+) by (\\d+)"));
        const QRegularExpressionMatch m = increment.match(hints);
        const bool asks = m.hasMatch() && (m.captured(1).toInt() > 1 || m.captured(2).toInt() > 1);
        QVERIFY(stillThere(QStringLiteral("qt-fractional-size-increments"), asks,
                           "asks for size increments at a fractional scale"));
    }
};

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], kJustStart) == 0) {
        QApplication app(argc, argv);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], kFirstName) == 0) {
        QApplication app(argc, argv);
        QWidget widget;
        widget.setAccessibleName(QStringLiteral("Calcular"));
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], kWordAtEnd) == 0) {
        QApplication app(argc, argv);
        return wordAtEnd();
    }
    QApplication app(argc, argv);
    QtFaultsTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "qt_faults_test.moc"
