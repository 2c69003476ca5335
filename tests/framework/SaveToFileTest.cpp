#include "framework/Exception.h"
#include "framework/TFileStream.h"
#include "framework/TMemoryStream.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/InChild.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TMemoryStream StreamOf(const Text& bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return s;
}

std::set<Text> Names(const Text& folder)
{
    std::set<Text> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The exception a save raised, as "Message|Detail"; empty when it succeeded.
Text SaveFailingPast(const TMemoryStream& s, const Text& fileName, rlim_t limit)
{
    return WithFileSizeLimit(limit, [&] {
        try {
            s.SaveToFile(fileName);
        } catch (const EStreamError& e) {
            return e.Message() + "|" + e.Detail();
        }
        return Text();
    });
}

TEST(SaveToFile, AWriteFailingPartwayKeepsTheOldFileAndNamesIt)
{
    TFixtureTree tree;
    const Text old = tree.File("out/Test.dat", "the good image");
    const TMemoryStream image = StreamOf(Text(10000, 'x'));

    EXPECT_EQ(SaveFailingPast(image, old, 4096),
        "Stream write error|Could not write " + old
            + ": File too large. The file that was there is unchanged.");
    EXPECT_EQ(ReadFile(old), "the good image");
    EXPECT_EQ(Names(tree.Path("out")), std::set<Text> { "Test.dat" });

    const Text fresh = tree.Path("out/new.dat");
    EXPECT_EQ(SaveFailingPast(image, fresh, 4096),
        "Stream write error|Could not write " + fresh + ": File too large.");
    EXPECT_EQ(Names(tree.Path("out")), std::set<Text> { "Test.dat" });

    EXPECT_EQ(SaveFailingPast(image, old, 20000), "");
    EXPECT_EQ(ReadFile(old), Bytes(image));
    EXPECT_EQ(Names(tree.Path("out")), std::set<Text> { "Test.dat" });
}

TEST(SaveToFile, FailuresToCreateNameTheFileAndLeaveNothing)
{
    TFixtureTree tree;
    const TMemoryStream image = StreamOf("new");
    const Text intoFolder = tree.Dir("site/sub");
    const Text noFolder = tree.Path("site/none/Test.dat");
    struct TCase {
        Text Name;
        Text Detail;
    };
    for (const TCase& c : {
             TCase { noFolder,
                 "Could not create a new file in " + tree.Path("site/none")
                     + ": No such file or directory." },
             TCase { intoFolder, "Could not open " + intoFolder + ": Is a directory." },
         }) {
        const EFCreateError e = ErrorOf<EFCreateError>([&] { image.SaveToFile(c.Name); });
        EXPECT_EQ(e.Message(), "Cannot create file " + c.Name);
        EXPECT_EQ(e.Detail(), c.Detail);
    }
    EXPECT_EQ(Names(tree.Path("site")), std::set<Text> { "sub" });
    EXPECT_TRUE(Names(intoFolder).empty());
}

// A save replaces the file's content as a plain open and write did: its mode
// stays, a new file gets 0666 less the umask, a link leads to the file
// written, and a device is written as it is.
TEST(SaveToFile, KeepsModeLinksAndDevices)
{
    TFixtureTree tree;
    const TMemoryStream image = StreamOf("new image");
    const Text kept = tree.File("kept.dat", "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const mode_t umaskBefore = ::umask(027);
    image.SaveToFile(kept);
    image.SaveToFile(tree.Path("fresh.dat"));
    ::umask(umaskBefore);
    struct stat st { };
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(tree.Path("fresh.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(kept), "new image");

    const Text real = tree.File("images/real.dat", "old");
    tree.Link("images/real.dat", "link.dat");
    image.SaveToFile(tree.Link("link.dat", "link2.dat"));
    EXPECT_EQ(ReadFile(real), "new image");
    ASSERT_EQ(::lstat(tree.Path("link2.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Names(tree.Path("images")), std::set<Text> { "real.dat" });

    EXPECT_NO_THROW(image.SaveToFile("/dev/null"));
}

TEST(TFileStream, ReadFailuresNameTheFile)
{
    TFixtureTree tree;
    const Text name = tree.File("page.htm", "12345");
    TFileStream f(name, TFileMode::OpenRead);
    ASSERT_EQ(::truncate(name.c_str(), 2), 0); // shrinks after its size was taken
    char buffer[5];
    const EReadError e = ErrorOf<EReadError>([&] { f.ReadBuffer(buffer, 5); });
    EXPECT_EQ(e.Message(), "Stream read error");
    EXPECT_EQ(e.Detail(), name + " ended 3 bytes early: it became shorter while it was read.");
}

} // namespace
