// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The look at the D-Bus buses before Qt connects to them: where an address
// says a bus is, and what is done with a bus that takes the connection and
// says nothing, one that says no, and one that is not there. Real buses,
// stopped, are the desktops tests' (faults_test.sh).

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ui/bus_probe.h"

using startup::BusProbe;
using startup::kAnswerMs;
using startup::socketOf;

namespace {

// A bus of the test's own, on an abstract socket: it takes connections and
// then says nothing, or answers the first line with `answer`, or hangs up.
const QByteArray kHangUp = "(hangs up)";

class FakeBus {
public:
    explicit FakeBus(QByteArray answer = {}) : answer_(std::move(answer)) {
        name_ = "quembar-test-bus-" + std::to_string(::getpid()) + "-" + std::to_string(++count_);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + 1, name_.data(), name_.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name_.size());
        QVERIFY(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), length) == 0);
        QVERIFY(::listen(fd_, 8) == 0);
        thread_ = std::thread([this] {
            for (;;) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0 || stop_) break;
                clients_.push_back(c);
                if (answer_.isEmpty()) continue;
                char line[256];
                if (::recv(c, line, sizeof line, 0) <= 0) continue;
                if (answer_ == kHangUp)
                    ::shutdown(c, SHUT_RDWR);
                else
                    ::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            }
        });
    }
    ~FakeBus() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
        for (int c : clients_) ::close(c);
    }
    QByteArray address() const {
        return QByteArray("unix:abstract=") + name_.c_str() + ",guid=0123";
    }

private:
    static inline int count_ = 0;
    QByteArray answer_;
    std::string name_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::vector<int> clients_;
    std::thread thread_;
};

// The environment the probe reads and changes, put back after each case.
class BusEnvironment {
public:
    BusEnvironment(const QByteArray& session, const QByteArray& accessibility,
                   const QByteArray& desktop = {}) {
        for (const char* name : kNames) saved_.append(qgetenv(name));
        set("DBUS_SESSION_BUS_ADDRESS", session);
        set("AT_SPI_BUS_ADDRESS", accessibility);
        set("XDG_CURRENT_DESKTOP", desktop);
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    ~BusEnvironment() {
        for (int i = 0; i < kCount; ++i) set(kNames[i], saved_[i]);
    }

private:
    static void set(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    static constexpr int kCount = 5;
    static constexpr const char* kNames[kCount] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                                                   "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME"};
    QList<QByteArray> saved_;
};

// Whether a client connecting to the address fails at once, as libdbus would.
bool failsAtOnce(const QByteArray& address) {
    const std::string path = socketOf(address.toStdString()).path;
    if (path.empty()) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), std::min(path.size(), sizeof addr.sun_path - 1));
    const bool failed = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0;
    ::close(fd);
    return failed;
}

bool never(/* the display names no bus */) { return false; }

}  // namespace

class BusProbeTest : public QObject {
    Q_OBJECT

private slots:
    void socketOfAddress_data();
    void socketOfAddress();
    void silentSessionBusIsLeftOut_data();
    void silentSessionBusIsLeftOut();
    void silentAccessibilityBusIsLeftOutWhereQtConnects();
    void busesThatAnswerOrAreAbsentAreLeftAlone_data();
    void busesThatAnswerOrAreAbsentAreLeftAlone();
};

void BusProbeTest::socketOfAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("socket");
    const QByteArray abstract("\0/tmp/dbus-Ab3", 14);
    QTest::newRow("path") << "unix:path=/run/user/1000/bus" << QByteArray("/run/user/1000/bus");
    QTest::newRow("abstract, guid") << "unix:abstract=/tmp/dbus-Ab3,guid=5e7f" << abstract;
    QTest::newRow("guid first") << "unix:guid=5e7f,path=/a/b" << QByteArray("/a/b");
    QTest::newRow("after another transport")
        << "tcp:host=localhost,port=4;unix:path=/a" << QByteArray("/a");
    QTest::newRow("escaped: not asked") << "unix:path=/a%20b" << QByteArray();
    QTest::newRow("a folder, no socket") << "unix:tmpdir=/tmp" << QByteArray();
    QTest::newRow("none") << "" << QByteArray();
}

void BusProbeTest::socketOfAddress() {
    QFETCH(QString, address);
    QFETCH(QByteArray, socket);
    const std::string path = socketOf(address.toStdString()).path;
    QCOMPARE(QByteArray(path.data(), static_cast<qsizetype>(path.size())), socket);
}

// A bus that takes the connection and never answers: the program waits for
// it no longer than kAnswerMs, and then Qt is sent to an address that fails
// at once, for the session bus and the accessibility bus alike. Before the
// application is built where Qt would ask the bus then (a desktop's theme;
// Qt 6.8 always); elsewhere before the window.
void BusProbeTest::silentSessionBusIsLeftOut_data() {
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<bool>("beforeApplication");
    QTest::newRow("GNOME") << QByteArray("GNOME") << true;
    // Qt 6.8 asks the bus as it builds any application; Qt 6.4 does not.
    QTest::newRow("no desktop named") << QByteArray() << (QT_VERSION > QT_VERSION_CHECK(6, 4, 2));
}

void BusProbeTest::silentSessionBusIsLeftOut() {
    QFETCH(QByteArray, desktop);
    QFETCH(bool, beforeApplication);
    FakeBus stopped;
    BusEnvironment env(stopped.address(), {}, desktop);
    QElapsedTimer clock;
    clock.start();
    BusProbe probe;
    probe.settleBeforeApplication();
    const qint64 application = clock.elapsed();
    probe.settleBeforeWindow(never);
    const qint64 window = clock.elapsed();
    const qint64 waited = beforeApplication ? application : window;
    QVERIFY2(waited >= kAnswerMs.count() - 50 && waited < kAnswerMs.count() + 2000,
             qPrintable(QStringLiteral("%1 ms, %2 ms").arg(application).arg(window)));
    if (!beforeApplication) QVERIFY2(application < 500, qPrintable(QString::number(application)));
    QVERIFY(window - waited < 1000);
    QVERIFY(qgetenv("DBUS_SESSION_BUS_ADDRESS") != stopped.address());
    QVERIFY(failsAtOnce(qgetenv("DBUS_SESSION_BUS_ADDRESS")));
    QVERIFY(failsAtOnce(qgetenv("AT_SPI_BUS_ADDRESS")));
}

// The accessibility bus named to Qt takes the connection and says nothing:
// Qt, which would connect to it, is sent elsewhere; the session bus, which
// is not there, is Qt's to fail on.
void BusProbeTest::silentAccessibilityBusIsLeftOutWhereQtConnects() {
    FakeBus stopped;
    BusEnvironment env("unix:path=/nonexistent/quembar-test-bus", stopped.address());
    BusProbe probe;
    probe.settleBeforeApplication();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
             QByteArray("unix:path=/nonexistent/quembar-test-bus"));
    probe.settleBeforeWindow(never);
    QVERIFY(failsAtOnce(qgetenv("AT_SPI_BUS_ADDRESS")));
}

// A bus that answers, even with a refusal, and one nobody listens on, are
// Qt's: nothing is changed, and nothing is waited for.
void BusProbeTest::busesThatAnswerOrAreAbsentAreLeftAlone_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("listening");
    QTest::newRow("refuses") << QByteArray("REJECTED EXTERNAL\r\n") << true;
    QTest::newRow("says error") << QByteArray("ERROR\r\n") << true;
    QTest::newRow("hangs up") << kHangUp << true;
    QTest::newRow("not there") << QByteArray() << false;
}

void BusProbeTest::busesThatAnswerOrAreAbsentAreLeftAlone() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, listening);
    std::optional<FakeBus> bus;
    QByteArray address = "unix:abstract=quembar-test-nobody-listens";
    if (listening) {
        bus.emplace(answer);
        address = bus->address();
    }
    BusEnvironment env(address, {});
    QElapsedTimer clock;
    clock.start();
    BusProbe probe;
    probe.settleBeforeApplication();
    probe.settleBeforeWindow(never);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), address);
    QVERIFY(qgetenv("AT_SPI_BUS_ADDRESS").isEmpty());
}

QTEST_GUILESS_MAIN(BusProbeTest)
#include "bus_probe_test.moc"
