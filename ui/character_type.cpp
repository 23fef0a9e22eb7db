// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/character_type.h"

#include <langinfo.h>
#include <strings.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>

// workaround: qt-utf8-character-type (docs/workarounds.md)

namespace {

bool isUtf8(const char* codeset) {
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// "de_DE.ISO-8859-1@euro" is "de_DE": the language and country alone.
std::string withoutCodeset(std::string name) {
    name = name.substr(0, name.find('@'));
    return name.substr(0, name.find('.'));
}

// Where LC_ALL is set it overrides every category, LC_CTYPE too. Handing it
// on to LANG, and dropping the categories it was overriding, keeps what
// every category means and lets LC_CTYPE have its say.
void handOnLcAll() {
    const char* all = std::getenv("LC_ALL");
    if (!all || !*all) return;
    const std::string value = all;
    constexpr std::array kCategories{"LC_CTYPE",     "LC_NUMERIC",     "LC_TIME",
                                     "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",
                                     "LC_PAPER",     "LC_NAME",        "LC_ADDRESS",
                                     "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    for (const char* category : kCategories) unsetenv(category);
    unsetenv("LC_ALL");
    setenv("LANG", value.c_str(), 1);
}

}  // namespace

namespace startup {

const char* chooseUtf8CharacterType() {
    // What the environment asks for, as the C library and Qt read it.
    std::setlocale(LC_ALL, "");
    if (isUtf8(nl_langinfo(CODESET))) return std::setlocale(LC_CTYPE, nullptr);

    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string own = withoutCodeset(current ? current : "C") + ".UTF-8";
    for (const std::string& candidate : {own, std::string("C.UTF-8"), std::string("C.utf8")}) {
        const char* chosen = std::setlocale(LC_CTYPE, candidate.c_str());
        if (!chosen || !isUtf8(nl_langinfo(CODESET))) continue;
        handOnLcAll();
        setenv("LC_CTYPE", candidate.c_str(), 1);
        return chosen;
    }
    return "";
}

}  // namespace startup
