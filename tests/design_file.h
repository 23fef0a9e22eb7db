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

struct File {
    std::map<std::string, std::string> values;
    std::vector<std::string> keys;  // in the file's order
};

inline const File& file() {
    static const File read = [] {
        File v;
        std::ifstream f(QUEMBAR_DESIGN_FILE);
        if (!f) {
            std::fprintf(stderr, "cannot read %s\n", QUEMBAR_DESIGN_FILE);
            std::abort();
        }
        for (std::string line; std::getline(f, line);) {
            const auto eq = line.find('=');
            if (line.empty() || line.front() == '#' || eq == std::string::npos) continue;
            v.keys.push_back(line.substr(0, eq));
            v.values.emplace(v.keys.back(), line.substr(eq + 1));
        }
        return v;
    }();
    return read;
}

// The value of KEY as it stands; a key the file lacks stops the test.
inline const std::string& text(const std::string& key) {
    const auto it = file().values.find(key);
    if (it == file().values.end()) {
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

// What follows PREFIX in the keys that start with it, in the file's order:
// "rect." gives the names of the controls.
inline std::vector<std::string> namesUnder(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& key : file().keys)
        if (key.compare(0, prefix.size(), prefix) == 0) out.push_back(key.substr(prefix.size()));
    return out;
}

}  // namespace design_file
