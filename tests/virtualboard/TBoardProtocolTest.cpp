#include "virtualboard/TBoardProtocol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Text Bytes(std::initializer_list<int> values)
{
    Text text;
    for (const int v : values)
        text += static_cast<char>(v);
    return text;
}

// A page of 32 bytes, each its index plus base, so that a misplaced byte shows.
Text Page(int base)
{
    Text page;
    for (int i = 0; i < 32; ++i)
        page += static_cast<char>(base + i);
    return page;
}

Text PageWrite(int address, const Text& page)
{
    return Bytes({ 0x57, address >> 8, address & 0xFF }) + page;
}

struct TLineCase {
    const char* Name;
    int Size;
    Text Input;
    Text Answer; // what the board sends back
    std::vector<std::pair<int, Text>> At; // EEPROM bytes expected at an address
    std::vector<unsigned> Pages; // addresses reported, in order
};

// Page data that holds the command bytes 0x3F and 0x57 must be stored, not obeyed.
const Text Tricky = Bytes({ 0x3F, 0x57, 0x3F, 0x00, 0x23 }) + Text(27, '\x3F');

const TLineCase LineCases[] = {
    { "ProbeSmallest", 256, "\x3F", Bytes({ 0x23, 0x01 }), {}, {} },
    { "ProbeDefault", 32768, "\x3F", Bytes({ 0x23, 0x80 }), {}, {} },
    { "ProbeLargest", 65280, "\x3F", Bytes({ 0x23, 0xFF }), {}, {} },
    { "NoiseIgnored", 1024, Bytes({ 0x00, 0x23, 0xFF, 0x3F }), Bytes({ 0x23, 0x04 }), {}, {} },
    { "PagesStored", 1024, PageWrite(0, Page(1)) + PageWrite(0x3E0, Page(100)), "",
        { { 0, Page(1) }, { 0x3E0, Page(100) } }, { 0, 0x3E0 } },
    { "CommandBytesInsideAPageAreData", 1024, PageWrite(0x20, Tricky) + "\x3F",
        Bytes({ 0x23, 0x04 }), { { 0x20, Tricky } }, { 0x20 } },
    { "AddressPastTheEndWraps", 1024, PageWrite(0x0400, Page(7)) + PageWrite(0x03F0, Page(50)), "",
        { { 0, Page(66).substr(0, 16) + Page(7).substr(16) }, { 0x3F0, Page(50).substr(0, 16) } },
        { 0x0400, 0x03F0 } },
    { "ProbeBetweenPages", 512, PageWrite(0x40, Page(3)) + "\x3F" + PageWrite(0x60, Page(9)),
        Bytes({ 0x23, 0x02 }), { { 0x40, Page(3) + Page(9) } }, { 0x40, 0x60 } },
};

void PrintTo(const TLineCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BoardLine : public testing::TestWithParam<TLineCase> { };

// The same bytes in one piece and one byte at a time: the line delivers them
// in any pieces.
TEST_P(BoardLine, AnswersAndStoresWhateverThePieces)
{
    const TLineCase& c = GetParam();
    for (const bool piecewise : { false, true }) {
        SCOPED_TRACE(piecewise ? "byte by byte" : "in one piece");
        TEeprom eeprom(c.Size);
        TBoardProtocol board(eeprom);
        std::vector<unsigned> pages;
        board.OnPage = [&](unsigned address) { pages.push_back(address); };

        Text answer;
        if (piecewise)
            for (const char b : c.Input)
                answer += board.Receive(&b, 1);
        else
            answer = board.Receive(c.Input.data(), c.Input.size());

        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(pages, c.Pages);
        EXPECT_FALSE(board.MidCommand());
        for (const auto& [address, bytes] : c.At)
            EXPECT_EQ(
                Text(reinterpret_cast<const char*>(eeprom.Memory()) + address, bytes.size()), bytes)
                << "at " << address;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, BoardLine, testing::ValuesIn(LineCases),
    [](const testing::TestParamInfo<TLineCase>& test) { return test.param.Name; });

TEST(BoardEeprom, StartsBlankAndKeepsWhatNoPageTouched)
{
    TEeprom eeprom(512);
    TBoardProtocol board(eeprom);
    const Text input = PageWrite(0x100, Page(0));
    board.Receive(input.data(), input.size());
    for (int i = 0; i < 512; ++i) {
        if (i < 0x100 || i >= 0x120) {
            ASSERT_EQ(eeprom.Memory()[i], 0xFF) << "at " << i;
        }
    }
}

// A tool that went away mid-page must not make the next probe a data byte.
TEST(BoardEeprom, PageCutShortIsDroppedWhenTheLineGoesQuiet)
{
    TEeprom eeprom(1024);
    TBoardProtocol board(eeprom);
    const Text cut = PageWrite(0, Page(1)).substr(0, 20);
    board.Receive(cut.data(), cut.size());
    ASSERT_TRUE(board.MidCommand());

    board.DropPartialCommand();
    EXPECT_FALSE(board.MidCommand());
    EXPECT_EQ(board.Receive("\x3F", 1), Bytes({ 0x23, 0x04 }));
    EXPECT_EQ(eeprom.Memory()[0], 0xFF);
}

TEST(BoardEeprom, ValidSizes)
{
    for (const int64_t size : { 256, 512, 32768, 65280 })
        EXPECT_TRUE(TEeprom::ValidSize(size)) << size;
    for (const int64_t size : { 0, 255, 300, 65281, 65536, -256 })
        EXPECT_FALSE(TEeprom::ValidSize(size)) << size;
}

} // namespace
