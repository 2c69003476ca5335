/*
 * Checks which paths a set of gitignore-like patterns leaves out. Patterns go in one by one
 * through Add, or as a ready-made set through AddJunk; Excludes then judges a path written
 * relative to the root, together with whether it is a folder. The order of the Add calls matters,
 * because a later match overrides an earlier one. Paths are plain strings here, so nothing has to
 * exist on disk.
 */
#include "site/ExcludeRules.h"
#include "support/Repeated.h"

#include <gtest/gtest.h>

namespace {

// Path carries no leading slash. Folder has to be given because the text alone cannot tell:
// "drafts/" excludes "drafts" as a folder but not as a file.
struct TRuleCase {
    std::vector<Text> Patterns;
    Text Path;
    bool Folder;
    bool Excluded;
};

TEST(ExcludeRules, GitignoreStylePatterns)
{
    const TRuleCase cases[] = {
        // Without a slash: a name at any depth.
        { { "*.bak" }, "a.bak", false, true },
        { { "*.bak" }, "deep/er/a.bak", false, true },
        { { "*.bak" }, "a.bak.html", false, false },
        // A leading slash anchors at the root.
        { { "/notes.txt" }, "notes.txt", false, true },
        { { "/notes.txt" }, "sub/notes.txt", false, false },
        { { "docs/draft.html" }, "docs/draft.html", false, true },
        { { "docs/draft.html" }, "x/docs/draft.html", false, false },
        // A trailing slash: folders only.
        { { "drafts/" }, "drafts", true, true },
        { { "drafts/" }, "sub/drafts", true, true },
        { { "drafts/" }, "drafts", false, false },
        // "*" and "?" stop at "/", "**" does not.
        { { "img/*.png" }, "img/a.png", false, true },
        { { "img/*.png" }, "img/sub/a.png", false, false },
        { { "img/**/*.png" }, "img/sub/deep/a.png", false, true },
        { { "img/**/*.png" }, "img/a.png", false, true },
        { { "**/cache" }, "a/b/cache", true, true },
        { { "a?c.txt" }, "abc.txt", false, true },
        { { "a?c.txt" }, "ac.txt", false, false },
        { { "[Tt]humbs.db" }, "thumbs.db", false, true },
        { { "v[0-9].js" }, "v7.js", false, true },
        { { "v[!0-9].js" }, "v7.js", false, false },
        { { "\\#x#" }, "#x#", false, true },
        // The last match decides: "!" brings a file back.
        { { "*.html", "!index.html" }, "index.html", false, false },
        { { "*.html", "!index.html" }, "about.html", false, true },
        // "*" takes a leading dot, as gitignore does.
        { { "*.swp" }, ".index.html.swp", false, true },
        { {}, "a.bak", false, false },
        // Many stars against long names and deep paths: each star's choices
        // tried in turn would take years here.
        { { "*a*a*a*a*a*b" }, Text(200, 'a'), false, false },
        { { "*a*a*a*a*a*b" }, Text(200, 'a') + "b", false, true },
        { { "*a*a*a*a*a*b" }, Text(100, 'a') + "/" + Text(100, 'a') + "b", false, true },
        { { Repeated("**/", 9) + "x" }, Repeated("d/", 40) + "y", false, false },
        { { Repeated("**/", 9) + "x" }, Repeated("d/", 40) + "x", false, true },
        { { "/**/a*a*a*a*a*b" }, Repeated("d/", 40) + Text(200, 'a'), false, false },
        { { "a/**/**/b" }, "a/b", false, true },
        { { "a/**/**/b" }, "a/x/y/b", false, true },
    };
    for (const TRuleCase& c : cases) {
        // A fresh rule set for each case, or patterns of earlier cases would still take part in
        // the last-match decision.
        TExcludeRules rules;
        Text shown;
        for (const Text& pattern : c.Patterns) {
            rules.Add(pattern);
            shown += pattern + " ";
        }
        EXPECT_EQ(rules.Excludes(c.Path, c.Folder), c.Excluded) << shown << "on " << c.Path;
    }
}

TEST(ExcludeRules, JunkIsEditorAndSystemLeftovers)
{
    TExcludeRules rules;
    rules.AddJunk();
    for (const char* path : { "index.html~", "sub/.index.html.swp", ".a.css.swo", "#notes.txt#",
             ".DS_Store", "img/Thumbs.db", "desktop.ini" })
        EXPECT_TRUE(rules.Excludes(path, false)) << path;
    // Near misses: "~" counts at the end of a name, not inside it, and "#" has to stand at both
    // ends, so "#tag.html" is kept.
    for (const char* path : { "index.html", "swp.html", "a~b.txt", "#tag.html", ".htaccess" })
        EXPECT_FALSE(rules.Excludes(path, false)) << path;
}

} // namespace
