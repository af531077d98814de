#pragma once

#include <string>

// The language of one reading: every text the service sends is English or Hindi.
struct Lang {
    bool hi = false;

    // Picks the text of this language from an English/Hindi pair written side by side.
    std::string operator()(const char *en, const char *hindi) const { return hi ? hindi : en; }
    const char *code() const { return hi ? "hi" : "en"; }
};
