#include "serial/SysAttribute.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(SysAttribute, TheFirstLineOfARegularFile)
{
    TFixtureTree tree;
    EXPECT_EQ(SysAttribute(tree.File("product", "FT232R USB UART\n")), "FT232R USB UART");
    EXPECT_EQ(SysAttribute(tree.File("two", "first\nsecond\n")), "first");
    EXPECT_EQ(SysAttribute(tree.File("bare", "no newline")), "no newline");
    EXPECT_EQ(SysAttribute(tree.File("empty")), "");
    EXPECT_EQ(SysAttribute(tree.Link("product", "link")), "FT232R USB UART");
    EXPECT_EQ(SysAttribute(tree.Path("missing")), "");
}

// A FIFO would wait for a writer forever, a device might act on being
// opened, a folder has no contents: none is read.
TEST(SysAttribute, WhatIsNoRegularFileGivesNothingAndNeverWaits)
{
    TFixtureTree tree;
    const Text fifo = tree.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(SysAttribute(fifo), "");
    EXPECT_EQ(SysAttribute(tree.Link(fifo, "to-fifo")), "");
    EXPECT_EQ(SysAttribute("/dev/zero"), "");
    EXPECT_EQ(SysAttribute(tree.Dir("folder")), "");
}

// A 300 MB attribute without a newline (sparse, so it costs no disk) gives
// its first bytes only.
TEST(SysAttribute, ReadsNoMoreThanItsLimit)
{
    TFixtureTree tree;
    const Text huge = tree.File("huge", "Big");
    ASSERT_EQ(::truncate(huge.c_str(), 300L * 1024 * 1024), 0);
    const Text value = SysAttribute(huge);
    ASSERT_EQ(value.size(), 4096u);
    EXPECT_EQ(value, "Big" + Text(4093, '\0'));
    EXPECT_EQ(SysAttribute(huge, 2), "Bi");

    const Text longLine = tree.File("long", Text(5000, 'x') + "\n");
    EXPECT_EQ(SysAttribute(longLine), Text(4096, 'x'));
}

} // namespace
