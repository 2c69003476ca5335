#include "CliFixture.h"

namespace {

class TavoDump : public testing::Test {
protected:
    TavoDump()
    {
        Tree.File("site/index.htm", "hello");
        Tree.File("site/404.html", "not found");
        Image = CoreImage(Tree.Path("site"));
    }
    TRunResult Dump(const Text& bytes)
    {
        const Text name = Tree.File("dump.dat", bytes);
        return RunTavoHere({ "dump", name });
    }

    TFixtureTree Tree;
    Text Image; // 744 bytes: /404.html at 512, the fallback; /index.htm (slot 0xBE) at 630
};

TEST_F(TavoDump, GoodImages)
{
    ASSERT_EQ(Image.size(), 744u);
    const Text entries
        = "entry offset=512 length=114 html=1 status=\"HTTP/1.1 200 OK\" content-length=9 "
          "content-type=text/html body=9\n"
          "entry offset=630 length=110 html=1 status=\"HTTP/1.1 200 OK\" content-length=5 "
          "content-type=text/html body=5\n"
          "slots 0x00-0xBD,0xBF-0xFF -> 512 404\n"
          "slots 0xBE -> 630\n";
    const TRunResult image = Dump(Image);
    EXPECT_EQ(image.Status, 0);
    EXPECT_EQ(image.Err, "");
    EXPECT_EQ(image.Out, "image bytes=744 entries=2 404=512 padding=0\n" + entries);

    // An EEPROM file: the image, then the zeros of "Send Data".
    const TRunResult eeprom = Dump(Downloaded(Image, 1024));
    EXPECT_EQ(eeprom.Status, 0);
    EXPECT_EQ(eeprom.Err, "");
    EXPECT_EQ(eeprom.Out, "image bytes=1024 entries=2 404=512 padding=280\n" + entries);

    // An erased chip written with --quick: the image, zeros to the end of
    // the next page, and the erased rest.
    const TRunResult quick = Dump(Image + Text(800 - 744, '\0') + Text(1024 - 800, '\xFF'));
    EXPECT_EQ(quick.Status, 0);
    EXPECT_EQ(quick.Err, "");
    EXPECT_EQ(quick.Out,
        "image bytes=1024 entries=2 404=512 padding=0\n" + entries
            + "unused offset=744 bytes=280\n");

    // A chip that held a longer site before: --quick left its bytes behind
    // a page of zeros. No slot reaches them: one line, no fault.
    const Text older = Text(Image.substr(512)) + Image.substr(512) + Image.substr(512);
    const TRunResult stale = Dump(Image + Text(32, '\0') + older + Text(100, '\xFF'));
    EXPECT_EQ(stale.Status, 0);
    EXPECT_EQ(stale.Err, "");
    EXPECT_EQ(stale.Out,
        "image bytes=" + std::to_string(744 + 32 + older.size() + 100)
            + " entries=2 404=512 padding=0\n" + entries
            + "unused offset=744 bytes=" + std::to_string(32 + older.size() + 100) + "\n");

    // A shared Reference without a 404 page: the earlier entry is unreachable.
    Tree.File("pair/ab.htm", "a");
    Tree.File("pair/ba.htm", "b");
    const TRunResult pair = Dump(CoreImage(Tree.Path("pair")));
    EXPECT_EQ(pair.Status, 0);
    EXPECT_EQ(pair.Err, "");
    EXPECT_EQ(pair.Out,
        "image bytes=732 entries=2 404=none padding=0\n"
        "entry offset=512 length=106 html=1 status=\"HTTP/1.1 200 OK\" content-length=1 "
        "content-type=text/html body=1\n"
        "entry offset=622 length=106 html=1 status=\"HTTP/1.1 200 OK\" content-length=1 "
        "content-type=text/html body=1\n"
        "slots 0x00-0x68,0x6A-0xFF -> 0 empty\n"
        "slots 0x69 -> 622\n"
        "unreachable offset=512\n");
}

// Where an edit with --keep-layout wrote a shorter entry, the rest of the
// longer one's CR LF text is one unused stretch; the entry behind is read.
TEST_F(TavoDump, LeftoversBetweenEntriesAreUnused)
{
    Tree.File("old/a.txt", "first line\r\n\r\nsecond line\r\n\r\nthird line\r\n");
    Tree.File("old/index.htm", "hello");
    Tree.File("new/a.txt", "first line\r\n");
    Tree.File("new/index.htm", "hello");
    Text eeprom = Downloaded(CoreImage(Tree.Path("old")), 4096);
    eeprom.replace(0, 632, CoreImage(Tree.Path("new")).substr(0, 632));
    eeprom.replace(2 * 0xBE, 2, "\x02\x95"); // /index.htm where it was: 661

    const TRunResult run = Dump(eeprom);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out.substr(run.Out.find("slots")),
        "slots 0x00-0x1D,0x1F-0xBD,0xBF-0xFF -> 0 empty\n"
        "slots 0x1E -> 512\n"
        "slots 0xBE -> 661\n"
        "unused offset=632 bytes=29\n");
}

// What only the process shows: problems go to stderr in the order found,
// after all of stdout, and the status is 1. The problems themselves are the
// analysis', tested with it.
TEST_F(TavoDump, DamagedImagesGiveStatus1AndTheirProblemsOnStderr)
{
    const TRunResult shortImage = Dump(Image.substr(0, 300));
    EXPECT_EQ(shortImage.Status, 1);
    EXPECT_EQ(shortImage.Out, "");
    EXPECT_EQ(shortImage.Err, "Error: image of 300 bytes is shorter than its 512-byte table\n");

    // One byte more in the first entry's length: no entry starts where the
    // second slot leads, and what lies behind the first is no entry.
    Text longEntry = Image;
    longEntry[513] = 115;
    const TRunResult run = Dump(longEntry);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out,
        "image bytes=744 entries=1 404=512 padding=0\n"
        "entry offset=512 length=115 html=1 status=\"HTTP/1.1 200 OK\" content-length=9 "
        "content-type=text/html body=10\n"
        "slots 0x00-0xBD,0xBF-0xFF -> 512 404\n"
        "slots 0xBE -> 630 bad\n"
        "unused offset=631 bytes=113\n");
    EXPECT_EQ(run.Err,
        "Error: entry at 512: Content-Length 9 but a body of 10 bytes\n"
        "Error: slots 0xBE hold 630, which is not the start of an entry\n");
}

} // namespace
