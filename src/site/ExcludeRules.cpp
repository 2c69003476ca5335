#include "site/ExcludeRules.h"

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
    rule.Glob = TGlob(glob);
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
        if (rule.Glob.Matches(subject))
            excluded = !rule.Negated;
    }
    return excluded;
}
