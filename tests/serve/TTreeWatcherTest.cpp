#include "serve/TTreeWatcher.h"

#include "support/InChild.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TChange = TTreeWatcher::TChange;

// inotify queues an event within the call that caused it, so what a step
// did is there to read as soon as the step returns.

// Churn in folders the scan skips is no change; a file of any name is.
TEST(TreeWatcher, FoldersTheScanSkipsAreNoChange)
{
    TFixtureTree tree;
    tree.File("site/index.html", "x");
    tree.File("site/.git/objects/ab", "old");
    TTreeWatcher watcher(tree.Path("site"));

    tree.Dir("site/.cache");
    for (int i = 0; i < 5; ++i)
        tree.File("site/.cache/state", std::to_string(i));
    tree.File("site/.git/objects/ab", "new");
    tree.File("site/.git/objects/cd", "new");
    tree.Remove("site/.git");
    EXPECT_EQ(watcher.ReadChanges(), TChange::None);

    tree.File("site/.hidden.htm", "taken by the scan");
    EXPECT_EQ(watcher.ReadChanges(), TChange::Tree);
    // A skipped folder renamed into sight is watched from then on.
    tree.File("site/.draft/page.htm", "draft");
    EXPECT_EQ(watcher.ReadChanges(), TChange::None);
    ASSERT_EQ(::rename(tree.Path("site/.draft").c_str(), tree.Path("site/draft").c_str()), 0);
    EXPECT_EQ(watcher.ReadChanges(), TChange::Tree);
    tree.File("site/draft/page.htm", "edited");
    EXPECT_EQ(watcher.ReadChanges(), TChange::Tree);
}

// What happens to the root itself, or to the name it is reached by, is told
// apart from a change inside it.
TEST(TreeWatcher, TheRootItselfChanging)
{
    struct TCase {
        const char* What;
        std::function<void(TFixtureTree&)> Step;
        bool Follows;
    };
    const auto relink = [](TFixtureTree& tree) {
        tree.Link("r2", "new-link");
        ::rename(tree.Path("new-link").c_str(), tree.Path("site").c_str());
    };
    const TCase cases[] = {
        { "removed", [](TFixtureTree& tree) { tree.Remove("r1"); }, false },
        { "moved away",
            [](TFixtureTree& tree) {
                ::rename(tree.Path("r1").c_str(), tree.Path("elsewhere").c_str());
            },
            false },
        { "link re-pointed", relink, false },
        { "link replaced by the same",
            [](TFixtureTree& tree) {
                tree.Link("r1", "new-link");
                ::rename(tree.Path("new-link").c_str(), tree.Path("site").c_str());
            },
            true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFixtureTree tree;
        tree.File("r1/index.html", "one");
        tree.File("r2/index.html", "two");
        tree.Link("r1", "site");
        TTreeWatcher watcher(tree.Path("site"));
        EXPECT_TRUE(watcher.Follows());
        c.Step(tree);
        EXPECT_EQ(watcher.ReadChanges(), TChange::Root);
        EXPECT_EQ(watcher.Follows(), c.Follows);
    }
}

// A folder unreadable at the start is watched once it is made readable.
// Root reads every folder whatever its mode: the watch runs in a child that
// has given up root.
TEST(TreeWatcher, AFolderMadeReadableIsWatched)
{
    TFixtureTree tree;
    ::chmod(tree.Root().c_str(), 0755);
    const Text site = tree.Dir("site");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(site.c_str(), 65534, 65534), 0);
    }
    const std::optional<Text> got = InChild([&]() -> Text {
        if (!GiveUpRoot())
            return "cannot give up root";
        const Text locked = site + "/locked";
        if (::mkdir(locked.c_str(), 0) != 0)
            return "cannot make the folder";
        TTreeWatcher watcher(site);
        ::chmod(locked.c_str(), 0755);
        if (watcher.ReadChanges() != TChange::Tree)
            return "made readable: no change";
        std::FILE* file = std::fopen((locked + "/page.htm").c_str(), "w");
        if (!file)
            return "cannot write";
        std::fclose(file);
        return watcher.ReadChanges() == TChange::Tree ? "watched" : "a new file: no change";
    });
    EXPECT_EQ(got.value_or("child failed"), "watched");
}

} // namespace
