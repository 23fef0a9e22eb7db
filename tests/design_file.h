// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tests/design.txt read with the standard library alone, for the model's
// tests, which link no Qt; the window tests read it through design.h. The
// build gives the file's path as QUEMBAR_DESIGN_FILE.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace design_file {

inline const std::map<std::string, std::string>& values() {
    static const std::map<std::string, std::string> read = [] {
        std::map<std::string, std::string> v;
        std::ifstream f(QUEMBAR_DESIGN_FILE);
        if (!f) {
            std::fprintf(stderr, "cannot read %s\n", QUEMBAR_DESIGN_FILE);
            std::abort();
        }
        for (std::string line; std::getline(f, line);) {
            const auto eq = line.find('=');
            if (line.empty() || line.front() == '#' || eq == std::string::npos) continue;
            v.emplace(line.substr(0, eq), line.substr(eq + 1));
        }
        return v;
    }();
    return read;
}

// The value of KEY as it stands; a key the file lacks stops the test.
inline const std::string& text(const std::string& key) {
    const auto it = values().find(key);
    if (it == values().end()) {
        std::fprintf(stderr, "%s has no %s\n", QUEMBAR_DESIGN_FILE, key.c_str());
        std::abort();
    }
    return it->second;
}

// A list's words, parted by blanks.
inline std::vector<std::string> words(const std::string& key) {
    std::vector<std::string> out;
    std::istringstream in(text(key));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A colour written #RRGGBB, as 0xRRGGBB.
inline std::uint32_t rgb(const std::string& key) {
    return static_cast<std::uint32_t>(std::stoul(text(key).substr(1), nullptr, 16));
}

}  // namespace design_file
