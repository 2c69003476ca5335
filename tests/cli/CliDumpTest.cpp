#include "CliFixture.h"

#include <functional>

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
        return RunTavo({ "dump", name }, 10s);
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
    const TRunResult eeprom = Dump(Image + Text(1024 - 744, '\0'));
    EXPECT_EQ(eeprom.Status, 0);
    EXPECT_EQ(eeprom.Err, "");
    EXPECT_EQ(eeprom.Out, "image bytes=1024 entries=2 404=512 padding=280\n" + entries);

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

struct TDamage {
    const char* Name;
    std::function<void(Text&)> Damage;
    Text Error; // one line of stderr
};

void Replace(Text& image, const Text& from, const Text& to)
{
    image.replace(image.find(from), from.size(), to);
}

const TDamage Damages[] = {
    { "ShorterThanItsTable", [](Text& i) { i.resize(300); },
        "Error: image of 300 bytes is shorter than its 512-byte table" },
    { "LastEntryCutInItsBody", [](Text& i) { i.resize(740); },
        "Error: entry at 630: length 110 runs past the end of the image (740 bytes)" },
    { "LastEntryCutInItsPrefix", [](Text& i) { i.resize(632); },
        "Error: entry at 630: its length and html flag run past the end of the image (632 bytes)" },
    { "SlotInsideAnEntry", [](Text& i) { i[2 * 0xBE + 1] = 0x77; },
        "Error: slots 0xBE hold 631, which is not the start of an entry" },
    { "ContentLengthAgainstTheBody",
        [](Text& i) { Replace(i, "Content-Length: 5", "Content-Length: 6"); },
        "Error: entry at 630: Content-Length 6 but a body of 5 bytes" },
    { "EntryLengthOneTooLong", [](Text& i) { i[513] = 115; },
        "Error: entry at 512: Content-Length 9 but a body of 10 bytes" },
    { "EntryLengthOneTooLongLosesTheNextEntry", [](Text& i) { i[513] = 115; },
        "Error: slots 0xBE hold 630, which is not the start of an entry" },
    { "HtmlFlagOutOfRange", [](Text& i) { i[515] = 2; },
        "Error: entry at 512: html flag 2 is neither 0 nor 1" },
    { "HtmlFlagAgainstTheType", [](Text& i) { i[515] = 0; },
        "Error: entry at 512: html flag 0 but Content-Type text/html" },
    { "HeaderWithoutItsEnd", [](Text& i) { Replace(i, "\r\n\r\nhello", "\r\nXXhello"); },
        "Error: entry at 630: the response has no complete header" },
    { "HeaderWithoutContentLength",
        [](Text& i) { Replace(i, "Content-Length: 5", "Content-Lungth: 5"); },
        "Error: entry at 630: the header has no Content-Length" },
    { "LargerThanTheTableCanAddress", [](Text& i) { i += Text(65536 - 744 + 1, '\0'); },
        "Error: image of 65537 bytes is larger than its table can address (65536 bytes)" },
};

void PrintTo(const TDamage& d, std::ostream* os)
{
    *os << d.Name;
}

class TavoDumpDamaged : public TavoDump, public testing::WithParamInterface<TDamage> { };

TEST_P(TavoDumpDamaged, ReportsTheDamageWithStatus1)
{
    Text image = Image;
    GetParam().Damage(image);
    const TRunResult run = Dump(image);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(GetParam().Error + "\n"), Text::npos) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Dump, TavoDumpDamaged, testing::ValuesIn(Damages),
    [](const testing::TestParamInfo<TDamage>& test) { return test.param.Name; });

} // namespace
