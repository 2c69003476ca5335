#include "framework/TemporaryCleanup.h"
#include "framework/TFileStream.h"
#include "support/InChild.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>

namespace {

std::vector<Text> Names(const Text& folder)
{
    std::vector<Text> names;
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr)
        if (Text(entry->d_name) != "." && Text(entry->d_name) != "..")
            names.push_back(entry->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

// A signal that ends the program in the middle of a save removes the
// temporary it was writing; the old file stays as it was.
TEST(TemporaryCleanup, AnEndingSignalMidWriteRemovesTheTemporary)
{
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        SCOPED_TRACE(signal);
        TFixtureTree tree;
        const Text out = tree.File("site/out.dat", "old");

        const int ended = EndingSignalInChild([&] {
            const TTemporaryCleanup cleanup;
            TFileStream first(out, TFileMode::Create);
            first.WriteBuffer("new", 3);
            TFileStream second(tree.Path("site/other.dat"), TFileMode::Create);
            ::raise(signal);
        });

        EXPECT_EQ(ended, signal);
        EXPECT_EQ(Names(tree.Path("site")), std::vector<Text> { "out.dat" });
    }
}

// A save that ended keeps its file: the temporary's name is no longer held,
// so a signal later removes nothing.
TEST(TemporaryCleanup, ASaveThatEndedIsLeftAlone)
{
    TFixtureTree tree;
    const Text out = tree.Path("out.dat");
    const int ended = EndingSignalInChild([&] {
        const TTemporaryCleanup cleanup;
        {
            TFileStream kept(out, TFileMode::Create);
            kept.WriteBuffer("new", 3);
            kept.Commit();
        }
        TFileStream dropped(tree.Path("gone.dat"), TFileMode::Create);
        ::raise(SIGTERM);
    });
    EXPECT_EQ(ended, SIGTERM);
    EXPECT_EQ(Names(tree.Root()), std::vector<Text> { "out.dat" });
}

// A command run in-process leaves the handlers as it found them.
TEST(TemporaryCleanup, PutsBackTheHandlersThatWereThere)
{
    struct sigaction before { };
    ::sigaction(SIGTERM, nullptr, &before);
    {
        const TTemporaryCleanup cleanup;
        struct sigaction during { };
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after { };
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(TemporaryCleanup, KnowsTheNamesOfTemporaries)
{
    const struct {
        const char* Name;
        const char* Base;
        bool Is;
    } cases[] = {
        { ".out.dat.6692-0-615998.tmp", "out.dat", true },
        { ".out.dat.1-2-3.tmp", "other.dat", false },
        { ".out.dat.tmp", "out.dat", false },
        { ".out.dat.1-2.tmp", "out.dat", false },
        { ".out.dat.a-2-3.tmp", "out.dat", false },
        { "out.dat.1-2-3.tmp", "out.dat", false },
        { ".out.dat.1-2-3.tmpx", "out.dat", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTemporaryFor(c.Name, c.Base), c.Is) << c.Name;
    const Text longName(250, 'n');
    EXPECT_TRUE(IsTemporaryFor("." + longName.substr(0, 200) + ".1-2-3.tmp", longName));
}

} // namespace
