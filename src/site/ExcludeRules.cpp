#include "site/ExcludeRules.h"

#include <cstring>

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

// Whether text matches a glob as the rules describe it.
bool GlobMatch(const char* glob, const char* text)
{
    while (*glob) {
        if (glob[0] == '*' && glob[1] == '*') {
            // "**/" also matches no folder at all; a lone "**" anything.
            glob += 2;
            if (*glob == '/' && GlobMatch(glob + 1, text))
                return true;
            for (const char* t = text;; ++t) {
                if (GlobMatch(glob, t))
                    return true;
                if (!*t)
                    return false;
            }
        }
        if (*glob == '*') {
            ++glob;
            for (const char* t = text;; ++t) {
                if (GlobMatch(glob, t))
                    return true;
                if (!*t || *t == '/')
                    return false;
            }
        }
        if (!*text)
            return false;
        if (*glob == '?') {
            if (*text == '/')
                return false;
            ++glob;
        } else if (*glob == '[') {
            if (!ClassMatch(glob, *text))
                return false;
        } else {
            if (*glob == '\\' && glob[1])
                ++glob;
            if (*glob != *text)
                return false;
            ++glob;
        }
        ++text;
    }
    return !*text;
}

} // namespace

void TExcludeRules::Add(const Text& pattern)
{
    TRule rule;
    Text glob = pattern;
    if (!glob.empty() && glob[0] == '!') {
        rule.Negated = true;
        glob.erase(0, 1);
    }
    while (glob.size() > 1 && glob.back() == '/') {
        rule.FolderOnly = true;
        glob.pop_back();
    }
    if (glob.empty() || glob == "/")
        return;
    rule.Anchored = glob.find('/') != Text::npos;
    if (glob[0] == '/')
        glob.erase(0, 1);
    rule.Glob = glob;
    FRules.push_back(rule);
}

void TExcludeRules::AddJunk()
{
    for (const char* pattern :
        { "*~", ".*.swp", ".*.swo", "#*#", ".DS_Store", "Thumbs.db", "desktop.ini" })
        Add(pattern);
}

bool TExcludeRules::Excludes(const Text& relativePath, bool folder) const
{
    const size_t slash = relativePath.rfind('/');
    const char* name = relativePath.c_str() + (slash == Text::npos ? 0 : slash + 1);
    bool excluded = false;
    for (const TRule& rule : FRules) {
        if (rule.FolderOnly && !folder)
            continue;
        const char* subject = rule.Anchored ? relativePath.c_str() : name;
        if (GlobMatch(rule.Glob.c_str(), subject))
            excluded = !rule.Negated;
    }
    return excluded;
}
