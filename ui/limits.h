// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The process's limits, fitted to what the window needs before anything
// starts a thread.
//
// Qt paints large pictures in a pool of threads of its own, each with an
// event loop and its descriptor, and waits for every piece it hands the pool:
// a thread that cannot start (too few descriptors, no address space for its
// stack) left the window frozen partway through its unroll, for good. So:
// - glibc gives each thread that allocates a memory arena of its own, which
//   reserves 64–128 MiB of address space (some 720 MiB of the program's 890
//   with ten threads); the program allocates on its main thread, the others
//   next to nothing, so all share one arena (170 MiB in all);
// - a soft limit on open files below what the window needs is raised to it
//   where the hard limit allows, as the soft one is there for old select()
//   programs;
// - where a limit cannot be met, the user is told which, and how much the
//   program needs, and it ends with status 1 instead of freezing.

namespace startup {

// Descriptors: the display's, the buses', and one for each of Qt's threads
// (some 20 on a machine of many cores), with room to spare.
inline constexpr long kLeastOpenFiles = 64;
// Address space: the program takes some 170 MiB with its libraries, fonts,
// pictures and threads; a bare Qt window some 150.
inline constexpr long kLeastAddressSpaceMiB = 256;

// Fits the limits; where one is too tight, says so on standard error and
// returns false.
bool fitLimits();

}  // namespace startup
