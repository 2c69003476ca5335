#pragma once

#include "framework/Text.h"

#include <bitset>
#include <vector>

// A glob as the exclude rules read it. Matching keeps the set of places the
// pattern may have reached: the name's length times the pattern's, whatever the stars.
class TGlob {
public:
    TGlob() = default;
    explicit TGlob(const Text& pattern);

    bool Matches(const char* text) const;

private:
    // Skip takes no character: it leads both to the step behind it and
    // past the ones it skips ("**/" is a Skip over "**" and "/").
    enum class TKind { Char, AnyChar, Class, Star, AnyPath, Skip };
    struct TStep {
        TKind Kind = TKind::Char;
        char Literal = 0;
        size_t Skipped = 0;
        std::bitset<256> Members; // for a class: the bytes it takes
    };
    std::vector<TStep> FSteps;
};
