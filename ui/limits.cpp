// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/limits.h"

#include <malloc.h>
#include <sys/resource.h>

#include "ui/startup_guard.h"
#include "ui/texts.h"

namespace startup {

namespace {

constexpr rlim_t kMiB = rlim_t{1024} * 1024;

}  // namespace

// workaround: qt-pool-thread-failure (docs/workarounds.md)
bool fitLimits() {
    mallopt(M_ARENA_MAX, 1);

    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < static_cast<rlim_t>(kLeastOpenFiles)) {
        if (files.rlim_max == RLIM_INFINITY ||
            files.rlim_max >= static_cast<rlim_t>(kLeastOpenFiles)) {
            files.rlim_cur = static_cast<rlim_t>(kLeastOpenFiles);
            setrlimit(RLIMIT_NOFILE, &files);
        } else {
            say(texts::kTooFewOpenFiles.arg(files.rlim_max).arg(kLeastOpenFiles));
            return false;
        }
    }

    // A limit the user set on the program's memory is the user's: it is not
    // raised, only told where it is too low.
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
        space.rlim_cur < static_cast<rlim_t>(kLeastAddressSpaceMiB) * kMiB) {
        say(texts::kTooLittleAddressSpace.arg(space.rlim_cur / kMiB).arg(kLeastAddressSpaceMiB));
        return false;
    }
    return true;
}

}  // namespace startup
