#pragma once

#include "framework/Text.h"
#include "site/TGlob.h"

#include <vector>

// Files to leave out of a site, by gitignore-style patterns matched against
// the path below the root ("img/led.gif"):
// - a pattern without "/" matches a name at any depth ("*.bak");
// - one with a "/" before its end is anchored at the root ("/notes.txt",
//   "docs/draft.html");
// - a trailing "/" matches only folders, and so everything below them;
// - "*" and "?" stop at "/", "[a-z]" is a class, "**" crosses folders;
// - "!" brings back what an earlier pattern left out; the last match decides.
class TExcludeRules {
public:
    void Add(const Text& pattern);
    // The editor and system leftovers nobody means to publish: backups,
    // swap files, Finder and Explorer files.
    void AddJunk();

    // Whether the path below the root is left out; folder: it names a folder.
    bool Excludes(const Text& relativePath, bool folder) const;
    bool Empty() const noexcept { return FRules.empty(); }

private:
    struct TRule {
        TGlob Glob;
        bool Anchored = false;
        bool FolderOnly = false;
        bool Negated = false;
    };
    std::vector<TRule> FRules;
};
