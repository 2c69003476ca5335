#include "protocol/TDownloadFixture.h"

#include "framework/Exception.h"

namespace {

using TKind = TFakeHost::TKind;

struct TFoundCase {
    const char* Name;
    Text Replies; // what the board sends back
    int EmptyRead; // Read's result once the replies are used up
    int ImageSize;
    int Size; // EEPROM bytes the board reports
    Text Unread; // replies left over: bytes after the size byte
};

void PrintTo(const TFoundCase& c, std::ostream* os)
{
    *os << c.Name;
}

const TFoundCase FoundCases[] = {
    { "PresentAlone", "\x23", 0, 0, 0, "" },
    { "SizeByteTimedOut", "\x23", -1, 0, 0, "" },
    { "SizeZero", Text("\x23\x00", 2), 0, 0, 0, "" },
    { "ExactFit", "\x23\x01", 0, 256, 256, "" },
    { "TrailingBytesIgnored", "\x23\x01\x55\x66", 0, 100, 256, "\x55\x66" },
    { "PartialLastPage", "\x23\x04", 0, 600, 1024, "" },
    { "LargestEeprom", "\x23\xFF", 0, 30000, 65280, "" },
};

class SendDataFound : public TDownloadFixture, public testing::WithParamInterface<TFoundCase> { };

// The whole stated EEPROM, page by page: 0x57, address high, address low, then
// 32 bytes of image, 0x00 past its end.
TEST_P(SendDataFound, WritesEveryPageOfTheEeprom)
{
    const TFoundCase& c = GetParam();
    MakeImage(c.ImageSize);
    Port.Replies = c.Replies;
    Port.EmptyRead = c.EmptyRead;

    EXPECT_TRUE(Send());

    const int pages = c.Size / 32;
    EXPECT_EQ(Host.Boxes,
        (std::vector<TFakeHost::TBox> {
            { TKind::Information, "Found QV with " + std::to_string(c.Size) + " byte EEPROM" },
            { TKind::Information, "Download complete" } }));
    ASSERT_EQ(Port.Writes.size(), 1u + 4u * static_cast<size_t>(pages));
    EXPECT_EQ(Port.Writes[0], "\x3F");
    for (int k = 0; k < pages; ++k) {
        const int a = k * 32;
        const size_t w = 1 + 4 * static_cast<size_t>(k);
        ASSERT_EQ(Port.Writes[w], "\x57") << "page " << k;
        ASSERT_EQ(Port.Writes[w + 1], Text(1, static_cast<char>(a >> 8))) << "page " << k;
        ASSERT_EQ(Port.Writes[w + 2], Text(1, static_cast<char>(a & 0xFF))) << "page " << k;
        Text data = a < c.ImageSize ? ImageBytes(a, std::min(32, c.ImageSize - a)) : Text();
        data.resize(32, '\0');
        ASSERT_EQ(Port.Writes[w + 3], data) << "page " << k;
    }
    EXPECT_EQ(Port.Replies, c.Unread);

    std::vector<int> sleeps(1 + static_cast<size_t>(pages), 20);
    sleeps[0] = 100;
    EXPECT_EQ(Host.Sleeps, sleeps);
    EXPECT_EQ(Host.Max, pages);
    EXPECT_EQ(Count("step"), static_cast<size_t>(pages));
    EXPECT_EQ(Host.Pumps, pages);
    EXPECT_EQ(Host.Position, 0);
    EXPECT_FALSE(Host.Hourglass);
    EXPECT_TRUE(Host.BuildEnabled);
    EXPECT_FALSE(Port.Opened());
    EXPECT_EQ(Port.Closes, 1);
    EXPECT_EQ(Image.Position(), c.ImageSize);
}

INSTANTIATE_TEST_SUITE_P(Replies, SendDataFound, testing::ValuesIn(FoundCases),
    [](const testing::TestParamInfo<TFoundCase>& test) { return test.param.Name; });

using SendDataTest = TDownloadFixture;

// The order of every step for a 256-byte EEPROM, pauses and pumping included.
TEST_F(SendDataTest, StepsInOrder)
{
    MakeImage(40);
    Port.Replies = "\x23\x01";

    Send();

    std::vector<Text> expected = { "name Com2", "open", "build off", "write 1", "sleep 100", "read",
        "read", "information Found QV with 256 byte EEPROM", "hourglass", "position 0", "max 8" };
    for (int k = 0; k < 8; ++k)
        expected.insert(expected.end(),
            { "write 1", "write 1", "write 1", "write 32", "sleep 20", "step", "pump" });
    expected.insert(expected.end(),
        { "position 8", "default cursor", "information Download complete", "position 0", "close",
            "build on" });
    EXPECT_EQ(Host.Log, expected);
}

TEST_F(SendDataTest, LineBytesFor256ByteEeprom)
{
    MakeImage(3);
    Port.Replies = "\x23\x01";

    Send();

    Text expected = "\x3F";
    for (int k = 0; k < 8; ++k) {
        expected += Text("\x57\x00", 2) + static_cast<char>(k * 32);
        expected += k == 0 ? Text("\x01\x02\x03", 3) + Text(29, '\0') : Text(32, '\0');
    }
    EXPECT_EQ(Port.Wire(), expected);
}

// The first download leaves the position at the image's end; the next one
// must send the image again from its start.
TEST_F(SendDataTest, SecondDownloadSendsTheSameBytes)
{
    MakeImage(100);
    Port.Replies = "\x23\x01";
    Send();
    const Text first = Port.Wire();
    Port.Writes.clear();
    Port.Replies = "\x23\x01";

    Send();

    EXPECT_EQ(Port.Wire(), first);
    EXPECT_EQ(first.substr(4, 32), ImageBytes(0, 32));
}

TEST_F(SendDataTest, LastPageOfLargestEeprom)
{
    MakeImage(512);
    Port.Replies = "\x23\xFF";

    Send();

    ASSERT_EQ(Port.Writes.size(), 1u + 4u * 2040);
    const size_t last = Port.Writes.size() - 4;
    EXPECT_EQ(Port.Writes[last] + Port.Writes[last + 1] + Port.Writes[last + 2], "\x57\xFE\xE0");
    EXPECT_EQ(Port.Writes[last + 3], Text(32, '\0'));
}

TEST_F(SendDataTest, ImageEndInsideAPage)
{
    MakeImage(600);
    Port.Replies = "\x23\x04";

    Send();

    ASSERT_EQ(Port.Writes.size(), 1u + 4u * 32);
    auto data = [&](int page) { return Port.Writes[4 + 4 * static_cast<size_t>(page)]; };
    EXPECT_EQ(data(17), ImageBytes(544, 32));
    EXPECT_EQ(data(18), ImageBytes(576, 24) + Text(8, '\0'));
    for (int page = 19; page < 32; ++page)
        EXPECT_EQ(data(page), Text(32, '\0')) << "page " << page;
}

// Saving must leave the position alone: a second "Send Data" saves while the
// first one is reading the image.
TEST_F(SendDataTest, SavesImageWithoutMovingIt)
{
    MakeImage(700);
    Image.SetPosition(123);
    Tree.File("Test.dat", Text(5000, 'x'));

    Send();

    EXPECT_EQ(ReadFile("Test.dat"), ImageBytes(0, 700));
    EXPECT_EQ(Image.Position(), 123);
}

TEST_F(SendDataTest, EmptySaveNameSavesNothing)
{
    MakeImage(10);
    Port.Replies = "\x23\x01";

    SendData(Host, Port, &Image, "Com2", "");

    EXPECT_FALSE(Exists("Test.dat"));
    EXPECT_EQ(Host.Boxes.back().Text, "Download complete");
}

TEST_F(SendDataTest, SaveFailureLeavesPortAlone)
{
    MakeImage(10);

    EXPECT_THROW(SendData(Host, Port, &Image, "Com2", "missing/dir/Test.dat"), EFCreateError);

    EXPECT_TRUE(Host.Log.empty());
}

TEST_F(SendDataTest, BuildDisabledWhileWritingPages)
{
    MakeImage(10);
    Port.Replies = "\x23\x01";
    std::vector<bool> seen;
    Host.OnProcessMessages = [&] { seen.push_back(Host.BuildEnabled || !Host.Hourglass); };

    Send();

    EXPECT_EQ(seen, std::vector<bool>(8, false));
    EXPECT_TRUE(Host.BuildEnabled);
}

} // namespace
