#include "site/TGlob.h"

namespace {

// One "[...]" class at glob against c; advances glob past the class. A
// class that never closes matches a literal "[".
bool ClassMatch(const char*& glob, char c)
{
    const char* p = glob + 1;
    const bool negated = *p == '!' || *p == '^';
    if (negated)
        ++p;
    bool found = false;
    bool first = true;
    for (; *p && (first || *p != ']'); ++p, first = false) {
        if (p[1] == '-' && p[2] && p[2] != ']') {
            found = found || (c >= p[0] && c <= p[2]);
            p += 2;
        } else {
            found = found || c == *p;
        }
    }
    if (!*p) {
        ++glob;
        return c == '[';
    }
    glob = p + 1;
    return found != negated && c != '/';
}

} // namespace

TGlob::TGlob(const Text& pattern)
{
    const char* glob = pattern.c_str();
    while (*glob) {
        TStep step;
        if (glob[0] == '*' && glob[1] == '*') {
            glob += 2;
            step.Kind = TKind::AnyPath;
            if (*glob == '/') {
                ++glob;
                // "**/**/" matches what one "**/" does.
                const size_t n = FSteps.size();
                if (n >= 3 && FSteps[n - 3].Kind == TKind::Skip)
                    continue;
                TStep skip;
                skip.Kind = TKind::Skip;
                skip.Skipped = 2;
                FSteps.push_back(skip);
                FSteps.push_back(step);
                step.Kind = TKind::Char;
                step.Literal = '/';
            }
        } else if (*glob == '*') {
            ++glob;
            step.Kind = TKind::Star;
        } else if (*glob == '?') {
            ++glob;
            step.Kind = TKind::AnyChar;
        } else if (*glob == '[') {
            // The class's end does not depend on the character tried.
            const char* end = glob;
            step.Kind = TKind::Class;
            for (int c = 0; c < 256; ++c) {
                end = glob;
                step.Members[static_cast<size_t>(c)] = ClassMatch(end, static_cast<char>(c));
            }
            glob = end;
        } else {
            if (*glob == '\\' && glob[1])
                ++glob;
            step.Literal = *glob++;
        }
        FSteps.push_back(step);
    }
}

bool TGlob::Matches(const char* text) const
{
    const size_t count = FSteps.size();
    // reached[i]: the text so far is matched by the first i steps.
    std::vector<char> reached(count + 1, 0);
    std::vector<char> next(count + 1, 0);
    // A star may match nothing: reaching it reaches the step behind it.
    const auto close = [&](std::vector<char>& places) {
        for (size_t i = 0; i < count; ++i) {
            if (!places[i])
                continue;
            const TStep& step = FSteps[i];
            if (step.Kind == TKind::Star || step.Kind == TKind::AnyPath || step.Kind == TKind::Skip)
                places[i + 1] = 1;
            if (step.Kind == TKind::Skip)
                places[i + 1 + step.Skipped] = 1;
        }
    };
    reached[0] = 1;
    close(reached);
    for (const char* t = text; *t; ++t) {
        const char c = *t;
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            if (!reached[i])
                continue;
            const TStep& step = FSteps[i];
            bool stay = false;
            bool advance = false;
            switch (step.Kind) {
            case TKind::Char:
                advance = c == step.Literal;
                break;
            case TKind::AnyChar:
                advance = c != '/';
                break;
            case TKind::Class:
                advance = step.Members[static_cast<unsigned char>(c)];
                break;
            case TKind::Star:
                stay = c != '/';
                break;
            case TKind::AnyPath:
                stay = true;
                break;
            case TKind::Skip:
                break;
            }
            if (stay)
                next[i] = 1;
            if (advance)
                next[i + 1] = 1;
            any = any || stay || advance;
        }
        if (!any)
            return false;
        close(next);
        reached.swap(next);
    }
    return reached[count] != 0;
}
