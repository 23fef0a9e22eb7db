// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program's own X11 code shares: the connection Qt opened, and
// replies that free themselves.

#include <xcb/xcb.h>

#include <cstdlib>

// Qt's connection to the X server, or none where the application is no GUI
// one or its platform is not X11.
xcb_connection_t* qtXcbConnection();

// The reply of an xcb request, freed with free() as xcb wants.
template <typename T>
struct XcbReply {
    T* p;
    explicit XcbReply(T* reply) : p(reply) {}
    ~XcbReply() { std::free(p); }
    XcbReply(const XcbReply&) = delete;
    XcbReply& operator=(const XcbReply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};
