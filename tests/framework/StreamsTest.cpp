#include "framework/Exception.h"
#include "framework/TFileStream.h"
#include "framework/TMemoryStream.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TMemoryStream, GrowsOnWriteKeepsBytesOnResizeAndReadsToTheEnd)
{
    TMemoryStream s;
    s.SetSize(4);
    s.SetPosition(2);
    s.WriteBuffer("abcd", 4); // past the end: grows
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);
    s.SetSize(3); // keeps what lies below
    EXPECT_EQ(Text(reinterpret_cast<const char*>(s.Memory()), 3), Text("\0\0a", 3));

    char buf[8] = {};
    s.SetPosition(1);
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(2);
    EXPECT_THROW(s.ReadBuffer(buf, 2), EReadError);
}

TEST(TMemoryStream, SaveToFileKeepsPositionAndLoadRoundTrips)
{
    TFixtureTree tree;
    TMemoryStream s;
    const Text bytes("\x00\xFF\r\n\x1A", 5);
    s.WriteBuffer(bytes.data(), 5);
    s.SetPosition(3);
    s.SaveToFile(tree.Path("out.dat"));
    EXPECT_EQ(s.Position(), 3);

    TMemoryStream back;
    back.LoadFromFile(tree.Path("out.dat"));
    EXPECT_EQ(Text(reinterpret_cast<const char*>(back.Memory()), static_cast<size_t>(back.Size())),
        bytes);
}

TEST(TFileStream, FailuresCarryTheFrameworkTexts)
{
    TFixtureTree tree;
    const Text missing = tree.Path("gone.htm");
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { TFileStream f(missing, TFileMode::OpenRead); }).Message(),
        "Cannot open file " + missing);
    const Text noDir = tree.Path("no/such/Test.dat");
    EXPECT_EQ(ErrorOf<EFCreateError>([&] { TFileStream f(noDir, TFileMode::Create); }).Message(),
        "Cannot create file " + noDir);
    // A directory or a FIFO is no file to read: refused at once, never a hang.
    EXPECT_THROW(TFileStream(tree.Dir("sub"), TFileMode::OpenRead), EFOpenError);
    ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0600), 0);
    EXPECT_THROW(TFileStream(tree.Path("pipe"), TFileMode::OpenRead), EFOpenError);
}

TEST(TFileStream, ReadsExactlyAndReportsShortReads)
{
    TFixtureTree tree;
    TFileStream f(tree.File("a.bin", Text("12345")), TFileMode::OpenRead);
    EXPECT_EQ(f.Size(), 5);
    char buf[8];
    f.ReadBuffer(buf, 3);
    EXPECT_THROW(f.ReadBuffer(buf, 3), EReadError);
}
