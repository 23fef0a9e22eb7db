// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <thread>

#include <QtGlobal>

#include "ui/startup_guard.h"
#include "ui/texts.h"

namespace startup {

namespace {

using Clock = std::chrono::steady_clock;

// An address Qt fails to connect to at once, whoever reads it: a path below
// a file that is no folder.
constexpr const char* kNowhere = "unix:path=/dev/null/quembar-tarvolin-bus-not-answering";

// A client's socket, closed with it.
class Connection {
public:
    Connection(const BusSocket& bus, Clock::time_point deadline) : deadline_(deadline) {
        if (bus.empty()) return;
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0) return;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (bus.path.size() >= sizeof addr.sun_path) return;
        std::memcpy(addr.sun_path, bus.path.data(), bus.path.size());
        const auto length = static_cast<socklen_t>(
            offsetof(sockaddr_un, sun_path) + bus.path.size() + (bus.path.front() == '\0' ? 0 : 1));
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), length) == 0) {
            connected_ = true;
        } else if (errno == EAGAIN) {
            // A listening socket whose queue is full: its daemon takes no one
            // in, and a client that waits to be taken (libdbus does) waits
            // as long as it stays so.
            stuck_ = true;
        }
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected() const { return connected_; }
    // Nobody takes the connection in, or the peer has closed it.
    bool stuck() const { return stuck_; }
    bool closed() const { return closed_; }
    void extend(Clock::time_point deadline) { deadline_ = deadline; }

    bool send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!wait(POLLOUT)) return false;
            } else {
                return false;
            }
        }
        return true;
    }

    // Reads until `enough` says the bytes so far suffice; false where the
    // deadline or the peer's end comes first.
    template <typename Enough>
    bool receive(std::string& into, Enough enough) {
        while (!enough(into)) {
            if (!wait(POLLIN)) return false;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                into.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                closed_ = true;
                return false;
            }
        }
        return true;
    }

private:
    bool wait(short events) const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now())
                    .count();
            if (left <= 0) return false;
            pollfd p{fd_, events, 0};
            const int r = ::poll(&p, 1, static_cast<int>(left));
            // (On a hang-up the read that follows tells the end.)
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
    }

    int fd_ = -1;
    bool connected_ = false;
    bool stuck_ = false;
    bool closed_ = false;
    Clock::time_point deadline_;
};

// The line a client opens with, after the one zero byte: EXTERNAL, by the
// user's id, as libdbus sends it.
std::string authenticationLine() {
    char id[32];
    std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(::getuid()));
    std::string hex;
    for (const char* c = id; *c; ++c) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(*c));
        hex += two;
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

bool hasLine(const std::string& s) { return s.find("\r\n") != std::string::npos; }

constexpr int kError = 3;  // a message of the type error

// Long enough for a running bus to answer a new client on a busy machine,
// short against kAnswerMs: an accessibility bus that has not answered in
// this time may be stopped, and the launcher is asked whether it is on.
constexpr std::chrono::milliseconds kSoon{150};

// --- D-Bus messages, little-endian, as far as two method calls need -------

void align(std::string& m, size_t to) { m.append((to - m.size() % to) % to, '\0'); }
void putU32(std::string& m, uint32_t v) {
    align(m, 4);
    for (int i = 0; i < 4; ++i) m += static_cast<char>((v >> (8 * i)) & 0xff);
}
void putString(std::string& m, const std::string& s) {
    putU32(m, static_cast<uint32_t>(s.size()));
    m += s;
    m += '\0';
}
// A header field: its code, the variant's signature and its string value.
void putField(std::string& m, char code, char type, const std::string& value) {
    align(m, 8);
    m += code;
    m += '\1';
    m += type;
    m += '\0';
    putString(m, value);
}

// A method call with string arguments; flags 0x2: the bus does not start
// the service for it.
std::string methodCall(uint32_t serial, const std::string& destination, const std::string& path,
                       const std::string& interface, const std::string& member,
                       std::initializer_list<std::string> arguments = {}) {
    std::string body;
    for (const std::string& a : arguments) putString(body, a);
    std::string fields;
    putField(fields, 1, 'o', path);
    putField(fields, 6, 's', destination);
    putField(fields, 2, 's', interface);
    putField(fields, 3, 's', member);
    if (arguments.size() > 0) {
        align(fields, 8);
        fields += std::string{'\x08', '\1', 'g', '\0', static_cast<char>(arguments.size())};
        fields += std::string(arguments.size(), 's');
        fields += '\0';
    }
    std::string m{'l', '\1', '\2', '\1'};
    putU32(m, static_cast<uint32_t>(body.size()));
    putU32(m, serial);
    putU32(m, static_cast<uint32_t>(fields.size()));
    m += fields;  // both start on an offset of 16
    align(m, 8);
    return m + body;
}

uint32_t getU32(const std::string& m, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(m[at + static_cast<size_t>(i)]);
    return v;
}

// One whole message at the front of the bytes: its type, reply serial, body.
struct Message {
    int type = 0;
    uint32_t replySerial = 0;
    std::string signature;
    std::string body;
    size_t length = 0;
};

// Where the message at the front ends and its body begins, where all of it
// is there (none where it is not yet, or cannot be read: a big-endian one,
// which no dbus-daemon on this machine sends).
struct Extent {
    size_t bodyStart;
    size_t end;
};
std::optional<Extent> frontExtent(const std::string& bytes) {
    if (bytes.size() < 16 || bytes[0] != 'l') return std::nullopt;
    const uint32_t bodyLength = getU32(bytes, 4);
    const uint32_t fieldsLength = getU32(bytes, 12);
    if (bodyLength > (1u << 20) || fieldsLength > (1u << 20)) return std::nullopt;
    const size_t bodyStart = (size_t{16} + fieldsLength + 7) / 8 * 8;
    if (bytes.size() < bodyStart + bodyLength) return std::nullopt;
    return Extent{bodyStart, bodyStart + bodyLength};
}
bool hasMessage(const std::string& bytes) { return frontExtent(bytes).has_value(); }

// The whole message at the front, or none (as frontExtent).
std::optional<Message> frontMessage(const std::string& bytes) {
    const std::optional<Extent> extent = frontExtent(bytes);
    if (!extent) return std::nullopt;
    const size_t fieldsEnd = 16 + getU32(bytes, 12);
    const size_t bodyStart = extent->bodyStart;
    const size_t bodyLength = extent->end - bodyStart;
    Message msg;
    msg.type = static_cast<unsigned char>(bytes[1]);
    msg.length = bodyStart + bodyLength;
    msg.body = bytes.substr(bodyStart, bodyLength);
    for (size_t at = 16; at < fieldsEnd;) {
        at = (at + 7) / 8 * 8;
        if (at + 3 > fieldsEnd) break;
        const char code = bytes[at];
        const size_t sigLength = static_cast<unsigned char>(bytes[at + 1]);
        const char type = sigLength == 1 ? bytes[at + 2] : '?';
        at += 2 + sigLength + 1;
        if (type == 'u') {
            at = (at + 3) / 4 * 4;
            if (at + 4 > fieldsEnd) break;
            if (code == 5) msg.replySerial = getU32(bytes, at);
            at += 4;
        } else if (type == 's' || type == 'o') {
            at = (at + 3) / 4 * 4;
            if (at + 4 > fieldsEnd) break;
            at += 4 + getU32(bytes, at) + 1;
        } else if (type == 'g') {
            if (at >= fieldsEnd) break;
            const size_t n = static_cast<unsigned char>(bytes[at]);
            if (code == 8) msg.signature = bytes.substr(at + 1, n);
            at += 1 + n + 1;
        } else {
            break;
        }
    }
    return msg;
}

// A conversation with a bus: connected, greeted, each answer awaited for
// kAnswerMs at most.
class Conversation {
public:
    explicit Conversation(const BusSocket& bus)
        : started_(Clock::now()), c_(bus, started_ + kAnswerMs) {}

    bool connected() const { return c_.connected(); }
    // The bus let the program in (its answer was OK): calls can follow.
    bool in() const { return ok_; }

    // The authentication line, the first a client sends.
    bool sendGreeting() { return sent_ = c_.connected() && c_.send(authenticationLine()); }

    // Its answer: Answered (OK, or anything else the bus says or does),
    // Silent (nothing in time, or nobody takes the connection in), or Absent
    // where nobody listens or the line could not be sent; none yet where
    // `until` comes first.
    std::optional<BusAnswer> awaitGreeting(Clock::time_point until) {
        if (c_.stuck()) return BusAnswer::Silent;
        if (!sent_) return BusAnswer::Absent;
        const Clock::time_point end = std::min(until, started_ + kAnswerMs);
        c_.extend(end);
        if (!c_.receive(in_, hasLine)) {
            // Words, or the connection closed, are an answer too.
            if (!in_.empty() || c_.closed()) return BusAnswer::Answered;
            return end < started_ + kAnswerMs ? std::nullopt : std::optional(BusAnswer::Silent);
        }
        ok_ = in_.rfind("OK ", 0) == 0;
        in_.erase(0, in_.find("\r\n") + 2);
        return BusAnswer::Answered;
    }
    BusAnswer awaitGreeting() {
        return awaitGreeting(started_ + kAnswerMs).value_or(BusAnswer::Silent);
    }

    // After an OK: sends a method call (the first after Hello, which a bus
    // wants first); its serial, 0 where it could not be sent.
    uint32_t send(const std::string& destination, const std::string& path,
                  const std::string& interface, const std::string& member,
                  std::initializer_list<std::string> arguments = {}) {
        if (!ok_) return 0;
        std::string bytes;
        if (serial_ == 0) {
            bytes =
                "BEGIN\r\n" + methodCall(++serial_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "Hello");
        }
        const uint32_t serial = ++serial_;
        bytes += methodCall(serial, destination, path, interface, member, arguments);
        return c_.send(bytes) ? serial : 0;
    }

    // The reply to a call, or none by `until`.
    std::optional<Message> reply(uint32_t serial, Clock::time_point until) {
        if (serial == 0) return std::nullopt;
        c_.extend(until);
        for (;;) {
            if (!c_.receive(in_, hasMessage)) return std::nullopt;
            std::optional<Message> msg = frontMessage(in_);
            if (!msg) return std::nullopt;
            in_.erase(0, msg->length);
            if (msg->replySerial == serial) return msg;
        }
    }

    // A call and its reply, or none within kAnswerMs.
    std::optional<Message> call(const std::string& destination, const std::string& path,
                                const std::string& interface, const std::string& member,
                                std::initializer_list<std::string> arguments = {}) {
        return reply(send(destination, path, interface, member, arguments),
                     Clock::now() + kAnswerMs);
    }

private:
    Clock::time_point started_;
    Connection c_;
    bool sent_ = false;
    bool ok_ = false;
    uint32_t serial_ = 0;
    std::string in_;
};

// A method return's one string; empty for an error or anything else.
std::string stringOf(const Message& msg) {
    if (msg.type != 2 || msg.signature != "s" || msg.body.size() < 5) return {};
    const uint32_t n = getU32(msg.body, 0);
    if (n + 5 > msg.body.size()) return {};
    return msg.body.substr(4, n);
}

// A method return's one boolean in a variant (a property's value); false
// for an error or anything else.
bool booleanOf(const Message& msg) {
    if (msg.type != 2 || msg.signature != "v" || msg.body.size() < 8) return false;
    return msg.body[0] == 1 && msg.body[1] == 'b' && getU32(msg.body, 4) != 0;
}

}  // namespace

BusSocket socketOf(const std::string& address) {
    size_t start = 0;
    while (start <= address.size()) {
        const size_t end = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, end - start);
        if (entry.rfind("unix:", 0) == 0) {
            size_t k = 5;
            while (k < entry.size()) {
                const size_t comma = std::min(entry.find(',', k), entry.size());
                const std::string pair = entry.substr(k, comma - k);
                // (Escapes, %xx, are left alone: no bus this program meets
                // has one in its path; such an address is simply not asked.)
                if (pair.find('%') == std::string::npos) {
                    if (pair.rfind("path=", 0) == 0 && pair.size() > 5) return {pair.substr(5)};
                    if (pair.rfind("abstract=", 0) == 0 && pair.size() > 9)
                        return {std::string(1, '\0') + pair.substr(9)};
                }
                k = comma + 1;
            }
        }
        start = end + 1;
    }
    return {};
}

// What the thread finds, for the main thread to act on.
struct BusProbe::Look {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<BusAnswer> session;
    // Whether the accessibility bus's launcher answered where it is.
    std::optional<BusAnswer> launcher;
    // Whether a screen reader or the like has turned accessibility on, as
    // the launcher says: asked only of an accessibility bus slow to answer.
    std::optional<bool> enabled;
    std::optional<BusAnswer> accessibility;

    template <typename Change>
    void tell(Change change) {
        {
            const std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }

    // The session bus's answer; then, where the accessibility bus is not
    // named in the environment, where the session bus says it is; then that
    // bus's answer, and its registry's, which Qt's bridge calls as it
    // starts. No service is started by these calls, and the launcher, which
    // a desktop's toolkit asks at the same time, is asked as little as may
    // be.
    void run(Conversation& sessionBus, std::string accessibilityAddress) {
        const BusAnswer s = sessionBus.awaitGreeting();
        tell([&] { session = s; });
        // (A bus that does not let the program in may let Qt in by other
        // means: it is Qt's.)
        const bool in = s == BusAnswer::Answered && sessionBus.in();
        BusAnswer l = BusAnswer::Absent;
        if (accessibilityAddress.empty() && in) {
            const std::optional<Message> address =
                sessionBus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
            // No reply: the launcher is stopped; an error: none runs (nor
            // is started).
            if (!address) return tell([&] { launcher = BusAnswer::Silent; });
            if (address->type != kError) {
                l = BusAnswer::Answered;
                accessibilityAddress = stringOf(*address);
            }
        }
        tell([&] { launcher = l; });

        Conversation a11yBus(socketOf(accessibilityAddress));
        a11yBus.sendGreeting();
        // A running bus and its registry answer at once; where they have not
        // answered soon they may be stopped, and then whether Qt connects to
        // them matters: only then is the launcher asked.
        const Clock::time_point soon = Clock::now() + kSoon;
        std::optional<BusAnswer> a = a11yBus.awaitGreeting(soon);
        uint32_t ping = 0;
        std::optional<Message> pong;
        // The registry is pinged once the bus has let the program in.
        const auto pinging = [&] { return a == BusAnswer::Answered && a11yBus.in(); };
        const auto awaitPong = [&](Clock::time_point until) {
            if (ping == 0)
                ping = a11yBus.send("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                    "org.freedesktop.DBus.Peer", "Ping");
            pong = a11yBus.reply(ping, until);
        };
        if (pinging()) awaitPong(soon);
        if (!a || (pinging() && !pong)) {
            const bool on = !in || isOn(sessionBus);
            tell([&] { enabled = on; });
            if (!a) a = a11yBus.awaitGreeting();
            if (pinging() && !pong) awaitPong(Clock::now() + kAnswerMs);
        } else {
            tell([&] { enabled = false; });  // not asked: nothing waits on it
        }
        if (pinging() && !pong) a = BusAnswer::Silent;
        tell([&] { accessibility = a; });
    }

    // Whether accessibility is on, or the launcher does not say.
    static bool isOn(Conversation& sessionBus) {
        for (const char* name : {"IsEnabled", "ScreenReaderEnabled"}) {
            const std::optional<Message> value =
                sessionBus.call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                                "Get", {"org.a11y.Status", name});
            if (!value || booleanOf(*value)) return true;
        }
        return false;
    }
};

// workaround: qt-dbus-no-time-limit (docs/workarounds.md)
BusProbe::BusProbe() : look_(std::make_shared<Look>()) {
    // The environment is read here, before any thread of Qt's reads it.
    std::string session;
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) {
        session = a;
    } else if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) {
        session = std::string("unix:path=") + r + "/bus";  // where libdbus looks then
    }
    if (const char* a = std::getenv("AT_SPI_BUS_ADDRESS"); a && *a) accessibilityAddress_ = a;
    const std::string accessibility = accessibilityAddress_;

    // The first line goes at once, so that the bus answers while the
    // program goes on with its start.
    auto sessionBus = std::make_shared<Conversation>(socketOf(session));
    sessionBus->sendGreeting();
    std::thread([look = look_, sessionBus, accessibility]() {
        look->run(*sessionBus, accessibility);
    }).detach();
}

BusProbe::~BusProbe() = default;

void BusProbe::settleBeforeApplication() {
    // Qt 6.8 asks the session bus as it builds any application (6.8.2, with
    // no desktop named); Qt 6.4 only through a desktop's theme (6.4.2: GTK's,
    // on GNOME, Xfce or with QT_QPA_PLATFORMTHEME=gtk3), and elsewhere the
    // answer comes while the application is built.
#if QT_VERSION <= QT_VERSION_CHECK(6, 4, 2)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") &&
        qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP"))
        return;
#endif
    settleSessionBus();
}

void BusProbe::settleBeforeWindow(const std::function<bool()>& busOnDisplay) {
    settleSessionBus();
    settleAccessibilityBus(busOnDisplay);
}

void BusProbe::settleSessionBus() {
    if (sessionSettled_) return;
    sessionSettled_ = true;
    std::unique_lock lock(look_->mutex);
    look_->changed.wait(lock, [this] { return look_->session.has_value(); });
    if (look_->session.value_or(BusAnswer::Absent) != BusAnswer::Silent) return;
    // Qt's bridge asks the session bus where the accessibility bus is
    // unless it is told: it is told nowhere.
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNowhere);
    qputenv("AT_SPI_BUS_ADDRESS", kNowhere);
    say(texts::kSessionBusSilent);
}

void BusProbe::settleAccessibilityBus(const std::function<bool()>& busOnDisplay) {
    std::unique_lock lock(look_->mutex);
    look_->changed.wait(lock, [this] { return look_->launcher.has_value(); });
    if (look_->session.value_or(BusAnswer::Absent) == BusAnswer::Silent)
        return;  // kept away already
    // Qt's bridge asks a launcher that is there whether accessibility is on,
    // and waits for the answer: a silent one is always in the way.
    if (look_->launcher.value_or(BusAnswer::Absent) != BusAnswer::Silent) {
        look_->changed.wait(lock, [this] {
            return look_->accessibility.has_value() || look_->enabled.has_value();
        });
        // The usual end: the bus has answered already.
        if (look_->accessibility.value_or(BusAnswer::Silent) != BusAnswer::Silent) return;
        // Otherwise Qt connects to the accessibility bus where it is named
        // to it, turned on, or always on; elsewhere a silent bus costs it
        // nothing, and nothing is waited for.
        look_->changed.wait(lock, [this] { return look_->enabled.has_value(); });
        const bool enabled = look_->enabled.value_or(true);
        lock.unlock();
        const bool connects = !accessibilityAddress_.empty() || enabled ||
                              qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
                              busOnDisplay();
        lock.lock();
        if (!connects) return;
        look_->changed.wait(lock, [this] { return look_->accessibility.has_value(); });
        if (look_->accessibility.value_or(BusAnswer::Silent) != BusAnswer::Silent) return;
    }
    // (qputenv: Qt's threads read the environment under its lock by now.)
    qputenv("AT_SPI_BUS_ADDRESS", kNowhere);
    say(texts::kAccessibilityBusSilent);
}

}  // namespace startup
