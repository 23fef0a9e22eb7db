// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window says to an X11 window manager itself, below Qt, in the X
// server's own pixels (device pixels). Qt speaks to the window manager in its
// own logical pixels, rounded at every conversion, and sends a size and a move
// as separate requests; the opening animation wants one request a step, in
// whole device pixels, and the frame's size before the window is first shown.

#include <QMargins>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

class X11Window {
public:
    // Null unless the window is on X11; the window's native window must exist.
    static std::unique_ptr<X11Window> of(QWindow* window);
    ~X11Window();

    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Calls changed for every event about the window that may change what
    // placement() reads (its geometry, parent, mapping and frame extents),
    // and for the window manager's answers: from inside Qt's handling of
    // the X server's events.
    void watch(std::function<void()> changed);

    // Whether a window manager runs, and whether it tells a window the size
    // of its frame when asked (EWMH _NET_REQUEST_FRAME_EXTENTS; which do is in
    // desktop_facts.h). Asked once, in one round trip for both.
    bool hasManager();
    bool managerTellsFrame();
    // Counts the window managers that have come and gone: a new one takes
    // the root window's _NET_SUPPORTING_WM_CHECK, and one that dies leaves
    // the window on the root window (the X server takes back what it had
    // reparented). Each change has what is known of the manager read anew.
    int managerGeneration() const;

    // The instances of the program open on this display before this one, as
    // the first free one of kOpenSlots slots (X selections its window owns
    // for as long as it lives): 0 for the only one, kOpenSlots where all
    // are taken.
    static constexpr std::size_t kOpenSlots = 8;
    int takeOpenSlot();
    // Whether it sets the frame's size on the window once it frames it
    // (_NET_FRAME_EXTENTS listed in _NET_SUPPORTED), asked or not.
    bool managerSetsFrame();

    // Asks the window manager for the frame it will put around the window,
    // and goes on: a window manager answers while the window is being built.
    // Meant for a window that is not mapped yet.
    void askFrameExtents();

    // The answer, waiting for it at most timeoutMs, running the event loop,
    // if it has not come yet and the window manager tells frames at all.
    std::optional<QMargins> awaitFrameExtents(int timeoutMs);

    // Asks the window manager for the size the client area has, which
    // changes nothing, and, where it does not list the frame request, for
    // the window's frame once more, and goes on. It comes to the requests
    // only once it has handled all it was told before, so the first answer
    // to either is a round trip through it: per ICCCM 4.1.5 a synthetic
    // ConfigureNotify for a request it does not act on, or
    // _NET_FRAME_EXTENTS set anew (which do what is in desktop_facts.h).
    // Where the window is not reparented, a window manager may answer by
    // configuring the window itself: the X server's own ConfigureNotify for
    // it counts too.
    void pingManager(QSize client);
    // Whether the answer to the last ping has come, or none was sent.
    bool pingAnswered();

    // The frame as the window manager has set it on the window, if it has.
    std::optional<QMargins> frameExtents();

    // The client area on the screen and the frame around it, as the X server
    // has them now: the frame as the window manager sets it on the window
    // (_NET_FRAME_EXTENTS), else, where the window manager has reparented
    // the window, the part of its top-level ancestor around the client area.
    // One round trip, and one more for each level of reparenting where the
    // window manager tells no frame.
    struct Placement {
        QRect client;
        std::optional<QMargins> frame;
        std::optional<QMargins> parentFrame;
        bool reparented = false;
        // Mapped, and all its ancestors too: what the window manager has
        // made of it can be read.
        bool viewable = false;
    };
    // withAncestor: the ancestor's part is read even where the extents are
    // set, to see whether the window manager has put the window in it yet.
    Placement placement(bool withAncestor = false);

    // Moves and resizes in one request, to the outer top-left corner and the
    // client size given; the window manager puts the frame around it. The
    // size hints allow heightNow, the client's height as it stands, and the
    // new one until limitSize() fixes them again (the hints' width is the
    // client's).
    void configure(QPoint outerTopLeft, const QMargins& frame, QSize client, int heightNow);
    // Whether the window manager has told what it made of the last
    // configure(), or none was sent: a ConfigureNotify for the window since,
    // which a window manager sends as it acts on the request or declines it.
    bool requestAnswered();

    // What the window manager's size hints allow the client area: this
    // width, and heights from minHeight to maxHeight, with no steps between
    // sizes (Qt asks for steps of two pixels at scales above 1, in which no
    // unroll step (unroll.h) could be exact). Equal heights fix the size.
    // The hints are read anew first, unless reread is false: then the ones
    // read last serve, and nothing comes between Qt's own hints written just
    // before and these (a round trip would let the window manager act on
    // Qt's first).
    void limitSize(int width, int minHeight, int maxHeight, bool reread = true);
    void readHints();

    // Tells the window manager that the user is not to resize the window
    // (Motif's hints, which Qt sets to allow it), so that no resize handle
    // comes and goes while the size hints are open during the unroll.
    void forbidUserResize();

    // The root window's size: the whole of the X screen.
    QSize rootSize() const;

    // The display connection has failed: the X server is gone.
    static bool connectionBroken();

    // The root window names an accessibility bus (AT_SPI_BUS, which the
    // bus's launcher sets), which Qt's bridge then connects to.
    static bool accessibilityBusOnRoot();

private:
    class Events;
    struct Private;
    explicit X11Window(std::unique_ptr<Private> d);
    void readManager();
    std::optional<QMargins> frameOfAncestor(std::uint32_t parent, const QRect& client);
    void sendFrameRequest();
    // The request's sequence number.
    unsigned int sendConfigure(QPoint outerTopLeft, const QMargins& frame, QSize client);
    // The hints as last read, with these sizes, written unflushed.
    void writeHints(int width, int minHeight, int maxHeight);
    std::unique_ptr<Private> d_;
};
