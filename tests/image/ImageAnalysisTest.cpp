#include "image/ImageAnalysis.h"

#include "FileDataChecks.h"
#include "image/BuildFileData.h"
#include "image/ImageCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TKind = TSlotGroup::TKind;

TImageReport Analyse(const Text& bytes)
{
    return AnalyseImage(
        reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
}

std::vector<int> AllSlotsBut(std::initializer_list<int> taken)
{
    std::vector<int> slots;
    for (int r = 0; r < 256; ++r)
        if (std::find(taken.begin(), taken.end(), r) == taken.end())
            slots.push_back(r);
    return slots;
}

class ImageAnalysis : public testing::Test {
protected:
    ImageAnalysis()
    {
        const TFileList list
            = MakeList(Tree, { { "404.html", "not found" }, { "index.htm", "hello" } });
        Image = Bytes(*BuildFileData(list));
    }

    TFixtureTree Tree;
    Text Image; // 744 bytes: /404.html at 512, the fallback; /index.htm (slot 0xBE) at 630
};

TEST_F(ImageAnalysis, GoodImagesAndTheirEepromsHaveNoProblems)
{
    ASSERT_EQ(Image.size(), 744u);
    // An EEPROM file holds the image, then the zeros of "Send Data".
    for (const size_t size : { 744u, 1024u }) {
        SCOPED_TRACE(size);
        const TImageReport report = Analyse(Downloaded(Image, size));
        EXPECT_TRUE(report.HasTable);
        EXPECT_EQ(report.Size, static_cast<int64_t>(size));
        EXPECT_EQ(report.Padding, static_cast<int64_t>(size - 744));
        EXPECT_EQ(report.Fallback, 512);
        EXPECT_TRUE(report.Unreachable.empty());
        EXPECT_EQ(report.Problems, std::vector<Text> {});

        ASSERT_EQ(report.Entries.size(), 2u);
        const TEntryView& page404 = report.Entries[0];
        EXPECT_EQ(page404.Offset, 512);
        EXPECT_EQ(page404.Length, 114);
        EXPECT_EQ(page404.Html, 1);
        EXPECT_EQ(page404.StatusLine, "HTTP/1.1 200 OK");
        EXPECT_EQ(page404.ContentLength, "9");
        EXPECT_EQ(page404.ContentType, "text/html");
        EXPECT_EQ(page404.BodySize(), 9);
        EXPECT_EQ(report.Entries[1].Offset, 630);
        EXPECT_EQ(report.Entries[1].BodySize(), 5);

        ASSERT_EQ(report.SlotGroups.size(), 2u);
        EXPECT_EQ(report.SlotGroups[0].Offset, 512);
        EXPECT_EQ(report.SlotGroups[0].Slots, AllSlotsBut({ 0xBE }));
        EXPECT_EQ(report.SlotGroups[0].Kind, TKind::Fallback);
        EXPECT_EQ(report.SlotGroups[1].Offset, 630);
        EXPECT_EQ(report.SlotGroups[1].Slots, std::vector<int> { 0xBE });
        EXPECT_EQ(report.SlotGroups[1].Kind, TKind::Entry);
    }
}

// Without a 404 page the free slots hold 0, and of a shared Reference only
// the later file is reached.
// --quick on an erased chip writes the image and a page of zeros; the
// erased bytes behind stay 0xFF and are no entries.
TEST_F(ImageAnalysis, AQuickDownloadOnAnErasedChipEndsAtItsZeroLength)
{
    for (const size_t zeros : { size_t { 2 }, size_t { 56 } }) {
        SCOPED_TRACE(zeros);
        const Text eeprom = Image + Text(zeros, '\0') + Text(1024 - 744 - zeros, '\xFF');
        const TImageReport report = Analyse(eeprom);
        EXPECT_EQ(report.Problems, std::vector<Text> {});
        EXPECT_EQ(report.Entries.size(), 2u);
        EXPECT_EQ(report.Padding, 0);
        EXPECT_EQ(report.Unused, 1024 - 744);
    }
}

// What the slots reach is the image; whatever lies behind its last entry
// (erased bytes, or an older site a --quick download left behind a page of
// zeros) is one unused stretch, not a fault.
TEST_F(ImageAnalysis, BytesNoSlotReachesAreUnusedNotFaults)
{
    const Text older = Image.substr(512); // an older site's entries, its table overwritten
    for (const Text& behind : { Text(300, '\xFF'), Text(32, '\0') + "\xFF\x01\xFF",
             Text(32, '\0') + older + older + Text(100, '\xFF') }) {
        SCOPED_TRACE(behind.size());
        const TImageReport report = Analyse(Image + behind);
        EXPECT_EQ(report.Problems, std::vector<Text> {});
        EXPECT_EQ(report.Entries.size(), 2u);
        EXPECT_TRUE(report.Unreachable.empty());
        EXPECT_EQ(report.Padding, 0);
        EXPECT_EQ(report.Unused, static_cast<int64_t>(behind.size()));
    }
}

// An edit that keeps /index.htm in place writes the shorter a.txt where the
// longer one was; the rest of the old text stays behind it. Its CR LF, read
// as an entry's length and flag, would swallow /index.htm. No slot leads
// there: the bytes are unused, and the EEPROM is sound.
TEST(ImageAnalysisLayout, LeftoversOfAnEditedEntryAreUnused)
{
    TFixtureTree tree;
    const Text before = Bytes(*BuildFileData(MakeList(tree,
        { { "a.txt", "first line\r\n\r\nsecond line\r\n\r\nthird line\r\n" },
            { "index.htm", "hello" } })));
    const Text after = Bytes(*BuildFileData(
        MakeList(tree, { { "a.txt", "first line\r\n" }, { "index.htm", "hello" } })));
    Text eeprom = Downloaded(before, 4096);
    eeprom.replace(0, 632, after.substr(0, 632)); // the table and the new a.txt
    eeprom.replace(2 * 0xBE, 2, "\x02\x95"); // /index.htm where it was: 661

    const TImageReport report = Analyse(eeprom);
    EXPECT_EQ(report.Problems, std::vector<Text> {});
    ASSERT_EQ(report.Entries.size(), 2u);
    EXPECT_EQ(report.Entries[0].Offset, 512);
    EXPECT_EQ(report.Entries[1].Offset, 661);
    EXPECT_EQ(report.Gaps, (std::vector<TUnusedBytes> { { 632, 29 } }));
    EXPECT_TRUE(report.Unreachable.empty());
    // So send --since takes the EEPROM's file.
    EXPECT_EQ(ImageFault(reinterpret_cast<const uint8_t*>(eeprom.data()), 4096), "");
}

TEST_F(ImageAnalysis, SharedReferenceWithoutA404Page)
{
    TFixtureTree tree;
    const TImageReport report
        = Analyse(Bytes(*BuildFileData(MakeList(tree, { { "ab.htm", "a" }, { "ba.htm", "b" } }))));
    EXPECT_EQ(report.Size, 732);
    EXPECT_EQ(report.Entries.size(), 2u);
    EXPECT_EQ(report.Fallback, 0);
    ASSERT_EQ(report.SlotGroups.size(), 2u);
    EXPECT_EQ(report.SlotGroups[0].Offset, 0);
    EXPECT_EQ(report.SlotGroups[0].Slots, AllSlotsBut({ 0x69 }));
    EXPECT_EQ(report.SlotGroups[0].Kind, TKind::Empty);
    EXPECT_EQ(report.SlotGroups[1].Offset, 622);
    EXPECT_EQ(report.SlotGroups[1].Kind, TKind::Entry);
    EXPECT_EQ(report.Unreachable, std::vector<int64_t> { 512 });
    EXPECT_EQ(report.Problems, std::vector<Text> {});
}

struct TDamage {
    const char* Name;
    std::function<void(Text&)> Damage;
    Text Problem;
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
    // A zero length where a slot leads is an entry without its response.
    { "ZeroLengthBeforeAnEntry",
        [](Text& i) {
            i[512] = 0;
            i[513] = 0;
        },
        "Error: entry at 512: the response has no complete header" },
    { "LargerThanTheTableCanAddress", [](Text& i) { i += Text(65536 - 744 + 1, '\0'); },
        "Error: image of 65537 bytes is larger than its table can address (65536 bytes)" },
};

void PrintTo(const TDamage& d, std::ostream* os)
{
    *os << d.Name;
}

class ImageAnalysisDamaged : public ImageAnalysis, public testing::WithParamInterface<TDamage> { };

TEST_P(ImageAnalysisDamaged, ReportsTheDamage)
{
    Text image = Image;
    GetParam().Damage(image);
    const std::vector<Text> problems = Analyse(image).Problems;
    EXPECT_NE(std::find(problems.begin(), problems.end(), GetParam().Problem), problems.end())
        << testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Image, ImageAnalysisDamaged, testing::ValuesIn(Damages),
    [](const testing::TestParamInfo<TDamage>& test) { return test.param.Name; });

// A slot that leads into an entry makes the entry it should lead to
// unreachable, and marks the slot bad; the 404 fallback is the offset most
// slots share, wherever it is.
TEST_F(ImageAnalysis, BadSlotsAndTheFallback)
{
    Text image = Image;
    image[2 * 0xBE + 1] = 0x77;
    const TImageReport report = Analyse(image);
    ASSERT_EQ(report.SlotGroups.size(), 2u);
    EXPECT_EQ(report.SlotGroups[1].Offset, 631);
    EXPECT_EQ(report.SlotGroups[1].Kind, TKind::Bad);
    EXPECT_EQ(report.Unreachable, std::vector<int64_t> { 630 });
    EXPECT_EQ(report.Fallback, 512);

    // Every slot at the second entry: it is the fallback, and the first unreachable.
    for (int r = 0; r < 256; ++r)
        PutWord16(reinterpret_cast<uint8_t*>(image.data()) + 2 * r, 630);
    const TImageReport moved = Analyse(image);
    EXPECT_EQ(moved.Fallback, 630);
    EXPECT_EQ(moved.Unreachable, std::vector<int64_t> { 512 });
    EXPECT_TRUE(moved.Problems.empty());

    // The most shared offset starts no entry: no fallback.
    for (int r = 0; r < 256; ++r)
        PutWord16(reinterpret_cast<uint8_t*>(image.data()) + 2 * r, r == 0 ? 512 : 700);
    const TImageReport bad = Analyse(image);
    EXPECT_EQ(bad.Fallback, 0);
    EXPECT_EQ(bad.Problems,
        std::vector<Text> {
            "Error: slots 0x01-0xFF hold 700, which is not the start of an entry" });
}

TEST(SlotRanges, ConsecutiveSlotsMakeOneRun)
{
    const struct {
        std::vector<int> Slots;
        const char* Text;
    } cases[] = {
        { {}, "" },
        { { 0xBE }, "0xBE" },
        { { 0, 1, 2 }, "0x00-0x02" },
        { { 0, 1, 2, 4, 6, 7 }, "0x00-0x02,0x04,0x06-0x07" },
        { AllSlotsBut({ 0x69, 0xB0, 0xBE }), "0x00-0x68,0x6A-0xAF,0xB1-0xBD,0xBF-0xFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotRanges(c.Slots), c.Text);
}

} // namespace
