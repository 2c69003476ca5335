#pragma once

#include "framework/Text.h"
#include "site/TGlob.h"

#include <vector>

// Files to leave out of a site, by gitignore-style patterns on the path below
// the root ("*.bak", "/notes.txt", "drafts/", "**", "!"); the last match decides.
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
