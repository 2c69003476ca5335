#include "TWindowFixtureWin32.h"

#include "load/BoardIdentity.h"
#include "load/BoardRecords.h"
#include "support/TFixtureTree.h"
#include "support/WaitUntil.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using Operations = TWindowFixture;

// The board's size, as the script that runs these tests starts it.
constexpr size_t EepromSize = 4096;
constexpr size_t PageSize = 32;

Text ReadAll(const Text& path)
{
    std::ifstream in(path, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

// The Linux virtual board on a COM port that Wine maps to its
// pseudo-terminal, and the EEPROM file it keeps.
struct TBoard {
    Text Port;
    Text Eeprom;
};

std::optional<TBoard> MappedBoard()
{
    const char* port = std::getenv("TAVO_BOARD_PORT");
    const char* eeprom = std::getenv("TAVO_BOARD_EEPROM");
    if (!port || !eeprom)
        return std::nullopt;
    return TBoard { port, eeprom };
}

// What the EEPROM file holds once the board has taken every page written.
Text EepromOnceItHolds(const TBoard& board, const Text& start)
{
    Text content;
    WaitUntil([&] {
        content = ReadAll(board.Eeprom);
        return content.size() == EepromSize && content.starts_with(start);
    });
    return content;
}

// A tree with a dot folder, a subfolder and names beyond ASCII lists the
// lines `tavo scan` prints for it on Linux.
TEST_F(Operations, FindFilesListsTheSameLinesAsLinux)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    tree.File("site/img/a.gif", "g");
    tree.File("site/.git/config", "x");
    tree.File("site/\xC3\x9Cnterseite/Gr\xC3\xBC\xC3\x9F"
              "e.htm",
        "<p>\xC3\xA4</p>");
    tree.File("site/404.html", "n");
    View.SetFieldText(TField::Root, tree.Path("site"));
    Click(TControl::Button1);
    const std::vector<Text> expected = { "AA:/404.html", "60:/img/a.gif", "2A:/index.html",
        "06:/\xC3\x9Cnterseite/Gr\xC3\xBC\xC3\x9F"
        "e.htm" };
    EXPECT_EQ(ListLines(), expected);
    EXPECT_TRUE(Boxes.empty());

    // The mouse over a line shows it whole; below the lines, nothing.
    const HWND list = View.Control(TControl::DisplayList);
    RECT line;
    ::SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&line));
    EXPECT_EQ(View.TooltipAt(list, { line.left + 2, line.top + 2 }), expected[3]);
    EXPECT_EQ(View.TooltipAt(list, { line.left + 2, line.bottom + 40 }), "");
    EXPECT_EQ(View.TooltipAt(View.Control(TControl::Root), { 2, 2 }), tree.Path("site"));
}

// What the buttons are and do while a download pumps its messages: each is
// read, then clicked, once, from a timer of the window's own thread.
struct TClicksDuring {
    static inline TWindowFixture* Fixture = nullptr;
    static inline std::vector<bool> Enabled;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 }) {
            Enabled.push_back(::IsWindowEnabled(Fixture->View.Control(button)) != FALSE);
            Fixture->Click(button);
        }
        Enabled.push_back(::IsWindowEnabled(Fixture->View.Control(TControl::Port)) != FALSE);
    }
};

// The whole EEPROM goes out; Find Files, Build Data and a second Send Data
// pressed meanwhile do nothing. A record this machine kept of the board is
// forgotten, so no later fast load trusts what the window changed.
TEST_F(Operations, BuildThenSendWritesTheImageIntoTheBoard)
{
    const auto board = MappedBoard();
    if (!board)
        GTEST_SKIP() << "needs TAVO_BOARD_PORT and TAVO_BOARD_EEPROM";
    TFixtureTree tree;
    tree.File("site/index.html", "<html>home</html>");
    tree.File("site/404.html", "<html>not here</html>");
    Text bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    tree.File("site/bytes.bin", bytes + bytes);
    View.SetFieldText(TField::Root, tree.Path("site"));
    View.SetFieldText(TField::Port, board->Port);
    TBoardRecords records;
    TBoardRecord held;
    held.Id = BoardIdentityOf(board->Port).Id;
    held.EepromSize = EepromSize;
    held.Complete = true;
    held.Known.assign(EepromSize / PageSize, true);
    held.Bytes.assign(EepromSize, 0xAA);
    records.Save(held);
    ASSERT_TRUE(records.Find(held.Id));
    Click(TControl::Button1);
    Click(TControl::Button2);
    tree.File("site/late.htm", "x");
    TClicksDuring::Fixture = this;
    TClicksDuring::Enabled.clear();
    ::SetTimer(nullptr, 0, 0, &TClicksDuring::Tick);
    Click(TControl::Button3);

    EXPECT_EQ(TClicksDuring::Enabled, (std::vector<bool> { false, false, false, true }));
    EXPECT_EQ(ListLines().size(), 3u) << "Find Files ran during the download";
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Kind, TBoxKind::Information);
    EXPECT_EQ(Boxes[0].Message, "Found QV with 4096 byte EEPROM");
    EXPECT_EQ(Boxes[1].Kind, TBoxKind::Information);
    EXPECT_EQ(Boxes[1].Message, "Download complete");
    const Text image = ReadAll("Test.dat");
    ASSERT_GT(image.size(), 512u);
    EXPECT_EQ(EepromOnceItHolds(*board, image), image + Text(EepromSize - image.size(), '\0'));
    EXPECT_EQ(::SendMessageW(View.Control(TControl::ProgressBar), PBM_GETPOS, 0, 0), 0);
    for (const TControl button : { TControl::Button1, TControl::Button2, TControl::Button3 })
        EXPECT_TRUE(::IsWindowEnabled(View.Control(button)));
    EXPECT_FALSE(records.Find(held.Id));
    EXPECT_TRUE(records.List().empty());
}

// The port's failure, in the standard error box with its plain words below.
TEST_F(Operations, AMissingPortShowsItsBoxWithThePlainWords)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    View.SetFieldText(TField::Root, tree.Path("site"));
    View.SetFieldText(TField::Port, "COM9");
    Click(TControl::Button1);
    Click(TControl::Button2);
    Click(TControl::Button3);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TBoxKind::StandardError);
    EXPECT_EQ(Boxes[0].Message, "Error accessing specified device (Error: 2) ");
    EXPECT_TRUE(Boxes[0].Detail.starts_with("Port \"COM9\" (\\\\.\\COM9) does not exist."))
        << Boxes[0].Detail;
    EXPECT_TRUE(::IsWindowVisible(View.Window())) << "the window goes on";
}

// A close while pages go out ends the download after the page being
// written: the board holds that page and no later one, no "Download
// complete" shows, and the window goes.
TEST_F(Operations, ClosingDuringADownloadEndsAfterTheCurrentPage)
{
    const auto board = MappedBoard();
    if (!board)
        GTEST_SKIP() << "needs TAVO_BOARD_PORT and TAVO_BOARD_EEPROM";
    TFixtureTree tree;
    tree.File("site/a.htm", Text(600, 'a'));
    View.SetFieldText(TField::Root, tree.Path("site"));
    View.SetFieldText(TField::Port, board->Port);
    Click(TControl::Button1);
    Click(TControl::Button2);
    const Text before = EepromOnceItHolds(*board, {});
    ASSERT_EQ(before.size(), EepromSize);

    // Waiting in the queue, it is handled with the first page's messages.
    ::PostMessageW(View.Window(), WM_CLOSE, 0, 0);
    Click(TControl::Button3);
    const Text image = ReadAll("Test.dat");
    ASSERT_NE(image.substr(PageSize, PageSize), before.substr(PageSize, PageSize));
    const Text after = EepromOnceItHolds(*board, image.substr(0, PageSize));
    EXPECT_EQ(after.substr(PageSize), before.substr(PageSize)) << "a page after the close";
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Message, "Found QV with 4096 byte EEPROM");
    EXPECT_FALSE(::IsWindowVisible(View.Window()));
    MSG quit;
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_FALSE(Form.ComLink.Opened());
}

} // namespace
