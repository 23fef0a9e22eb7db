// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/x11_window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <string>
#include "ui/xcb.h"

namespace {

// ICCCM's WM_SIZE_HINTS: flags, four obsolete fields, the minimum and maximum
// sizes, increments, aspects, base size and gravity; 18 numbers in all.
constexpr std::uint32_t kMinSize = 1U << 4;
constexpr std::uint32_t kMaxSize = 1U << 5;
constexpr std::uint32_t kResizeInc = 1U << 6;
constexpr std::uint32_t kBaseSize = 1U << 8;
constexpr std::uint32_t kWinGravity = 1U << 9;
constexpr std::size_t kHintsLength = 18;
constexpr std::size_t kMinWidth = 5;
constexpr std::size_t kMinHeight = 6;
constexpr std::size_t kMaxWidth = 7;
constexpr std::size_t kMaxHeight = 8;
constexpr std::size_t kGravity = 17;

// The 16 bits of a sequence number an event carries, taken about a
// request's own: whether the X server sent the event on or after it.
bool onOrAfter(std::uint16_t eventSequence, std::uint16_t request) {
    return static_cast<std::uint16_t>(eventSequence - request) < 0x8000;
}

}  // namespace

// The X server's events about the window, for as long as it lives: the news
// the opening animation waits on, and the window manager's answers to our
// requests (the ping, the last configure()), each told by a ConfigureNotify
// for the window (synthetic, or the X server's own where that counts) or a
// change of its _NET_FRAME_EXTENTS that the X server sent on or after the
// request. Each event carries the sequence number of the last request of
// ours the server had handled when it sent it.
//
// openbox answers the frame request by managing the window for a moment, and
// leaves on it the state it would give it: WM_STATE, _NET_WM_STATE. Were Qt to
// read those before the window is mapped, it would take the window to be
// minimised by a rule that starts it minimised, and undo that when it shows
// it. Such changes are kept from Qt until the window manager takes the window
// on for real, by reparenting or mapping it.
// workaround: wm-openbox-state-hold (docs/workarounds.md)
class X11Window::Events : public QAbstractNativeEventFilter {
public:
    struct Atoms {
        xcb_atom_t extents;
        xcb_atom_t wmState;
        xcb_atom_t netWmState;
        xcb_atom_t supportingWmCheck;
    };

    Events(xcb_window_t window, xcb_window_t root, Atoms atoms)
        : window_(window), root_(root), atoms_(atoms) {}

    std::function<void()> changed;
    QEventLoop* extentsLoop = nullptr;           // quit as the extents come
    xcb_window_t checkWindow = XCB_WINDOW_NONE;  // the running window manager's
    bool holdState = false;  // the frame request is out, the window not taken on

    bool extentsArrived() const { return extentsArrived_; }
    bool reparented() const { return reparented_; }
    int managers() const { return managers_; }

    void awaitPing(unsigned int sequence, bool realCounts) {
        ping_ = static_cast<std::uint16_t>(sequence);
        pingRealCounts_ = realCounts;
        pingAnswered_ = false;
    }
    bool pingAnswered() const { return pingAnswered_; }
    void awaitRequest(unsigned int sequence) {
        request_ = static_cast<std::uint16_t>(sequence);
        requestAnswered_ = false;
    }
    bool requestAnswered() const { return requestAnswered_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
            case XCB_CONFIGURE_NOTIFY: {
                const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                if (notify->window != window_) return false;
                const bool synthetic = (event->response_type & 0x80) != 0;
                if (!requestAnswered_ && onOrAfter(event->sequence, request_))
                    requestAnswered_ = true;
                if (!pingAnswered_ && (synthetic || pingRealCounts_) &&
                    onOrAfter(event->sequence, ping_))
                    pingAnswered_ = true;
                tell();
                return false;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (notify->window == root_ && notify->atom == atoms_.supportingWmCheck) {
                    // A window manager has come, or says it is gone.
                    ++managers_;
                    tell();
                    return false;
                }
                if (notify->window != window_) return false;
                if (notify->atom == atoms_.extents) {
                    extentsArrived_ = true;
                    if (extentsLoop) extentsLoop->quit();
                    if (!pingAnswered_ && onOrAfter(event->sequence, ping_)) pingAnswered_ = true;
                    tell();
                    return false;
                }
                const bool state =
                    notify->atom == atoms_.wmState || notify->atom == atoms_.netWmState;
                if (state) tell();
                return state && holdState;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto* notify = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
                if (notify->window != window_) return false;
                // Put in a frame, or taken back onto the root window out of
                // one: a window manager has taken the window on, or gone (or
                // let it go to take it on anew).
                ++managers_;
                reparented_ = notify->parent != root_;
                holdState = false;
                tell();
                return false;
            }
            case XCB_DESTROY_NOTIFY:
                // The window manager's check window goes with it.
                if (checkWindow == XCB_WINDOW_NONE ||
                    reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window !=
                        checkWindow)
                    return false;
                checkWindow = XCB_WINDOW_NONE;
                ++managers_;
                tell();
                return false;
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window != window_)
                    return false;
                holdState = false;
                tell();
                return false;
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window != window_)
                    return false;
                tell();
                return false;
            default:
                return false;
        }
    }

private:
    void tell() {
        if (changed) changed();
    }

    xcb_window_t window_;
    xcb_window_t root_;
    Atoms atoms_;
    bool extentsArrived_ = false;
    bool reparented_ = false;
    int managers_ = 0;
    std::uint16_t ping_ = 0;
    bool pingRealCounts_ = false;
    bool pingAnswered_ = true;  // none sent
    std::uint16_t request_ = 0;
    bool requestAnswered_ = true;  // none sent
};

struct X11Window::Private {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_window_t root = 0;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t motifHints = XCB_ATOM_NONE;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t netWmState = XCB_ATOM_NONE;
    std::array<xcb_atom_t, X11Window::kOpenSlots> openSlots{};
    std::unique_ptr<Events> events;
    bool frameAsked = false;
    bool hintsRead = false;
    int managerReadFor = -1;  // the generation of window managers last read
    bool hasManager = false;
    bool tellsFrame = false;
    bool setsFrame = false;
    std::array<std::uint32_t, kHintsLength> hints{};
};

X11Window::X11Window(std::unique_ptr<Private> d) : d_(std::move(d)) {
    d_->events = std::make_unique<Events>(
        d_->window, d_->root,
        Events::Atoms{d_->frameExtents, d_->wmState, d_->netWmState, d_->supportingWmCheck});
    QCoreApplication::instance()->installNativeEventFilter(d_->events.get());
}

X11Window::~X11Window() { QCoreApplication::instance()->removeNativeEventFilter(d_->events.get()); }

void X11Window::watch(std::function<void()> changed) { d_->events->changed = std::move(changed); }

std::unique_ptr<X11Window> X11Window::of(QWindow* window) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c || !window || xcb_connection_has_error(c)) return nullptr;
    auto d = std::make_unique<Private>();
    d->c = c;
    d->window = static_cast<xcb_window_t>(window->winId());
    d->root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // All the names in one round trip.
    const char* names[] = {"_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS",
                           "_NET_SUPPORTED",     "_NET_SUPPORTING_WM_CHECK",
                           "_MOTIF_WM_HINTS",    "WM_STATE",
                           "_NET_WM_STATE"};
    xcb_atom_t* atoms[] = {&d->frameExtents,      &d->requestFrameExtents, &d->supported,
                           &d->supportingWmCheck, &d->motifHints,          &d->wmState,
                           &d->netWmState};
    constexpr std::size_t kNames = std::size(names);
    xcb_intern_atom_cookie_t cookies[kNames];
    for (std::size_t i = 0; i < kNames; ++i)
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_intern_atom_cookie_t, kOpenSlots> slotCookies{};
    for (std::size_t i = 0; i < kOpenSlots; ++i) {
        const std::string name = "_QUEMBAR_TARVOLIN_OPEN_" + std::to_string(i);
        slotCookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str());
    }
    for (std::size_t i = 0; i < kNames; ++i) {
        const XcbReply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookies[i], nullptr));
        if (r) *atoms[i] = r->atom;
    }
    for (std::size_t i = 0; i < kOpenSlots; ++i) {
        const XcbReply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c, slotCookies[i], nullptr));
        if (r) d->openSlots[i] = r->atom;
    }
    return std::unique_ptr<X11Window>(new X11Window(std::move(d)));
}

void X11Window::readManager() {
    const int generation = d_->events->managers();
    if (d_->managerReadFor == generation) return;
    d_->managerReadFor = generation;
    d_->hasManager = d_->tellsFrame = d_->setsFrame = false;
    const auto check =
        xcb_get_property(d_->c, 0, d_->root, d_->supportingWmCheck, XCB_ATOM_WINDOW, 0, 1);
    const auto supported =
        xcb_get_property(d_->c, 0, d_->root, d_->supported, XCB_ATOM_ATOM, 0, 4096);
    const XcbReply<xcb_get_property_reply_t> checkReply(
        xcb_get_property_reply(d_->c, check, nullptr));
    const XcbReply<xcb_get_property_reply_t> supportedReply(
        xcb_get_property_reply(d_->c, supported, nullptr));
    if (!checkReply || checkReply->type != XCB_ATOM_WINDOW ||
        xcb_get_property_value_length(checkReply.p) != 4)
        return;
    // A window manager that died leaves its check window named on the root
    // window: it runs only while that window says so of itself (EWMH).
    const xcb_window_t checkWindow =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(checkReply.p));
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_property_reply_t> own(xcb_get_property_reply(
        d_->c,
        xcb_get_property(d_->c, 0, checkWindow, d_->supportingWmCheck, XCB_ATOM_WINDOW, 0, 1),
        &error));
    std::free(error);
    d_->hasManager =
        own && own->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(own.p) == 4 &&
        *static_cast<const xcb_window_t*>(xcb_get_property_value(own.p)) == checkWindow;
    if (d_->hasManager && d_->events->checkWindow != checkWindow) {
        // Told when it goes: a window manager that dies leaves the window on
        // the root window a moment before the X server ends the rest of it.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        std::free(xcb_request_check(d_->c, xcb_change_window_attributes_checked(
                                               d_->c, checkWindow, XCB_CW_EVENT_MASK, &mask)));
        d_->events->checkWindow = checkWindow;
    }
    if (d_->hasManager && supportedReply && supportedReply->type == XCB_ATOM_ATOM) {
        const auto* atoms =
            static_cast<const xcb_atom_t*>(xcb_get_property_value(supportedReply.p));
        const int count = xcb_get_property_value_length(supportedReply.p) / 4;
        d_->tellsFrame = std::find(atoms, atoms + count, d_->requestFrameExtents) != atoms + count;
        d_->setsFrame = std::find(atoms, atoms + count, d_->frameExtents) != atoms + count;
    }
}

int X11Window::managerGeneration() const { return d_->events->managers(); }

int X11Window::takeOpenSlot() {
    // Under a grab, so that two instances started at once cannot both find
    // the same slot free; the X server frees a slot as its window goes.
    xcb_grab_server(d_->c);
    std::array<xcb_get_selection_owner_cookie_t, kOpenSlots> owners{};
    for (std::size_t i = 0; i < kOpenSlots; ++i)
        owners[i] = xcb_get_selection_owner(d_->c, d_->openSlots[i]);
    int taken = -1;
    for (std::size_t i = 0; i < kOpenSlots; ++i) {
        const XcbReply<xcb_get_selection_owner_reply_t> r(
            xcb_get_selection_owner_reply(d_->c, owners[i], nullptr));
        if (taken < 0 && r && r->owner == XCB_WINDOW_NONE && d_->openSlots[i] != XCB_ATOM_NONE) {
            xcb_set_selection_owner(d_->c, d_->window, d_->openSlots[i], XCB_CURRENT_TIME);
            taken = static_cast<int>(i);
        }
    }
    xcb_ungrab_server(d_->c);
    xcb_flush(d_->c);
    return taken < 0 ? static_cast<int>(kOpenSlots) : taken;
}

bool X11Window::hasManager() {
    readManager();
    return d_->hasManager;
}

bool X11Window::managerTellsFrame() {
    readManager();
    return d_->tellsFrame;
}

bool X11Window::managerSetsFrame() {
    readManager();
    return d_->setsFrame;
}

// workaround: wm-frame-before-map (docs/workarounds.md)
void X11Window::askFrameExtents() {
    if (d_->frameAsked) return;
    d_->frameAsked = true;
    d_->events->holdState = true;
    sendFrameRequest();
}

void X11Window::sendFrameRequest() {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = d_->window;
    request.type = d_->requestFrameExtents;
    xcb_send_event(d_->c, 0, d_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(d_->c);
}

std::optional<QMargins> X11Window::awaitFrameExtents(int timeoutMs) {
    if (std::optional<QMargins> known = frameExtents()) return known;
    if (!d_->frameAsked || !managerTellsFrame()) return std::nullopt;
    // The answer is a change of the window's _NET_FRAME_EXTENTS, which comes
    // in with Qt's other events; only input and timers run meanwhile, and the
    // window, not mapped yet, gets no input.
    QEventLoop loop;
    d_->events->extentsLoop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!d_->events->extentsArrived()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    d_->events->extentsLoop = nullptr;
    return frameExtents();
}

// workaround: wm-least-height (docs/workarounds.md)
void X11Window::pingManager(QSize client) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(client.width()),
                                    static_cast<std::uint32_t>(client.height())};
    const xcb_void_cookie_t request = xcb_configure_window(
        d_->c, d_->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    // Watched from before the answer can come in: Qt reads events only as
    // the event loop runs. A window manager that has not reparented the
    // window may answer by configuring the window itself.
    d_->events->awaitPing(request.sequence, !d_->events->reparented());
    // One that lists the frame request answers it with its estimate for a
    // window not mapped yet, which may not be the frame it drew (fluxbox
    // 1.3.7: 4 px below, not 1); asked after mapping, it would tell that
    // again.
    if (managerTellsFrame()) {
        xcb_flush(d_->c);
        return;
    }
    sendFrameRequest();
}

bool X11Window::pingAnswered() { return d_->events->pingAnswered(); }

namespace {

std::optional<QMargins> extentsFrom(xcb_get_property_reply_t* r) {
    if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 ||
        xcb_get_property_value_length(r) != 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

}  // namespace

std::optional<QMargins> X11Window::frameExtents() {
    const XcbReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        d_->c, xcb_get_property(d_->c, 0, d_->window, d_->frameExtents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    return extentsFrom(r.p);
}

X11Window::Placement X11Window::placement(bool withAncestor) {
    const auto geometry = xcb_get_geometry(d_->c, d_->window);
    const auto place = xcb_translate_coordinates(d_->c, d_->window, d_->root, 0, 0);
    const auto extents =
        xcb_get_property(d_->c, 0, d_->window, d_->frameExtents, XCB_ATOM_CARDINAL, 0, 4);
    const auto tree = xcb_query_tree(d_->c, d_->window);
    const auto attributes = xcb_get_window_attributes(d_->c, d_->window);
    const XcbReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(d_->c, geometry, nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> p(
        xcb_translate_coordinates_reply(d_->c, place, nullptr));
    const XcbReply<xcb_get_property_reply_t> e(xcb_get_property_reply(d_->c, extents, nullptr));
    const XcbReply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(d_->c, tree, nullptr));
    const XcbReply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(d_->c, attributes, nullptr));
    Placement out;
    out.viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    if (g && p) out.client = QRect(p->dst_x, p->dst_y, g->width, g->height);
    out.frame = extentsFrom(e.p);
    out.reparented = t && t->parent != d_->root && t->parent != XCB_WINDOW_NONE;
    if ((!out.frame || withAncestor) && out.reparented && g && p)
        out.parentFrame = frameOfAncestor(t->parent, out.client);
    return out;
}

std::optional<QMargins> X11Window::frameOfAncestor(std::uint32_t parent, const QRect& client) {
    // Up to the root window's child, which is what the screen shows.
    std::uint32_t top = parent;
    for (int depth = 0; depth < 8; ++depth) {
        const XcbReply<xcb_query_tree_reply_t> t(
            xcb_query_tree_reply(d_->c, xcb_query_tree(d_->c, top), nullptr));
        if (!t) return std::nullopt;
        if (t->parent == d_->root) break;
        top = t->parent;
    }
    // The client's place inside it and its size, read together: a frame
    // read apart from the client may be caught in the middle of a move.
    const auto geometry = xcb_get_geometry(d_->c, top);
    const auto inside = xcb_translate_coordinates(d_->c, d_->window, top, 0, 0);
    const XcbReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(d_->c, geometry, nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> p(
        xcb_translate_coordinates_reply(d_->c, inside, nullptr));
    if (!g || !p) return std::nullopt;
    // The border lies around the window's own corner and size.
    const int bw = g->border_width;
    const QRect outer(0, 0, g->width + 2 * bw, g->height + 2 * bw);
    const QRect in(p->dst_x + bw, p->dst_y + bw, client.width(), client.height());
    const QMargins frame(in.left() - outer.left(), in.top() - outer.top(),
                         outer.right() - in.right(), outer.bottom() - in.bottom());
    // A frame still being made (mapped 1x1 first) does not hold the
    // client yet, and tells nothing.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

QSize X11Window::rootSize() const {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(d_->c)).data;
    return {s->width_in_pixels, s->height_in_pixels};
}

void X11Window::readHints() {
    // Read anew before each change: Qt writes them whenever the window's
    // limits change.
    d_->hints = {};
    d_->hintsRead = true;
    const XcbReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(d_->c,
                               xcb_get_property(d_->c, 0, d_->window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kHintsLength),
                               nullptr));
    if (!r || r->format != 32) return;
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(r.p)) / 4;
    std::memcpy(d_->hints.data(), xcb_get_property_value(r.p), 4 * std::min(length, kHintsLength));
}

unsigned int X11Window::sendConfigure(QPoint outerTopLeft, const QMargins& frame, QSize client) {
    // With north-west gravity (ICCCM's default, and what Qt asks for once a
    // window has been placed by its frame) a request places the frame's
    // corner; with static gravity it places the client's.
    const bool staticGravity =
        (d_->hints[0] & kWinGravity) && d_->hints[kGravity] == XCB_GRAVITY_STATIC;
    const QPoint at =
        staticGravity ? outerTopLeft + QPoint(frame.left(), frame.top()) : outerTopLeft;
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()),
        static_cast<std::uint32_t>(client.width()), static_cast<std::uint32_t>(client.height())};
    return xcb_configure_window(d_->c, d_->window,
                                XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                    XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                values)
        .sequence;
}

// workaround: wm-hints-with-request (docs/workarounds.md)
void X11Window::configure(QPoint outerTopLeft, const QMargins& frame, QSize client, int heightNow) {
    // Read anew: Qt writes them whenever the window's limits change, and
    // sets the gravity as the window is first placed.
    readHints();
    // Hints that let the window keep its height and take the new one, and
    // the request, in one write: a window manager reads the hints as they
    // stand when it comes to them, so any fixed at the new height by then
    // would have one that applies hints as they come (openbox 3.6) resize
    // the window by its top edge first and move it only then, two frames a
    // step, and hints fixed only after the request would have it refuse it.
    if (heightNow != client.height())
        writeHints(client.width(), std::min(heightNow, client.height()),
                   std::max(heightNow, client.height()));
    const unsigned int request = sendConfigure(outerTopLeft, frame, client);
    // Any ConfigureNotify from here on: the X server's own where the window
    // manager resized the window, a synthetic one where it only moved it or
    // did not act on the request (ICCCM 4.1.5).
    d_->events->awaitRequest(request);
    xcb_flush(d_->c);
}

bool X11Window::requestAnswered() { return d_->events->requestAnswered(); }

void X11Window::limitSize(int width, int minHeight, int maxHeight, bool reread) {
    if (reread || !d_->hintsRead) readHints();
    writeHints(width, minHeight, maxHeight);
    xcb_flush(d_->c);
}

void X11Window::writeHints(int width, int minHeight, int maxHeight) {
    auto& h = d_->hints;
    h[0] = (h[0] & ~(kResizeInc | kBaseSize)) | kMinSize | kMaxSize;
    h[kMinWidth] = h[kMaxWidth] = static_cast<std::uint32_t>(width);
    h[kMinHeight] = static_cast<std::uint32_t>(minHeight);
    h[kMaxHeight] = static_cast<std::uint32_t>(maxHeight);
    xcb_change_property(d_->c, XCB_PROP_MODE_REPLACE, d_->window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kHintsLength, h.data());
}

// workaround: wm-no-resize-handle (docs/workarounds.md)
void X11Window::forbidUserResize() {
    // Flags, functions, decorations, input mode, status.
    constexpr std::uint32_t kFunctions = 1U << 0;
    constexpr std::uint32_t kDecorations = 1U << 1;
    constexpr std::uint32_t kAllFunctions = 1U << 0;
    constexpr std::uint32_t kResizeFunction = 1U << 1;
    constexpr std::uint32_t kResizeHandles = 1U << 2;
    const XcbReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        d_->c, xcb_get_property(d_->c, 0, d_->window, d_->motifHints, d_->motifHints, 0, 5),
        nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.p) != 20) return;
    std::array<std::uint32_t, 5> motif{};
    std::memcpy(motif.data(), xcb_get_property_value(r.p), 20);
    if ((motif[0] & kFunctions) && !(motif[1] & kAllFunctions)) motif[1] &= ~kResizeFunction;
    if (motif[0] & kDecorations) motif[2] &= ~kResizeHandles;
    xcb_change_property(d_->c, XCB_PROP_MODE_REPLACE, d_->window, d_->motifHints, d_->motifHints,
                        32, 5, motif.data());
    xcb_flush(d_->c);
}

bool X11Window::connectionBroken() {
    xcb_connection_t* c = qtXcbConnection();
    return c && xcb_connection_has_error(c);
}

bool X11Window::accessibilityBusOnRoot() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    xcb_connection_t* c = qtXcbConnection();
    if (!c || xcb_connection_has_error(c)) return false;
    static constexpr char kName[] = "AT_SPI_BUS";
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    const XcbReply<xcb_get_property_reply_t> value(xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    return value && xcb_get_property_value_length(value.p) > 0;
}
