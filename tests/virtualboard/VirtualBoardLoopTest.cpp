#include "framework/Exception.h"
#include "image/SiteImage.h"
#include "protocol/SendData.h"
#include "serial/TComm.h"
#include "support/Bytes.h"
#include "support/InChild.h"
#include "support/RawHttp.h"
#include "support/TBoardThread.h"
#include "support/TFakeHost.h"
#include "support/TFixtureTree.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TKind = TFakeHost::TKind;

// The real serial component, except that it waits longer for the board:
// the protocol's fixed pauses are no promise on a loaded machine, and the
// host here does not pause at all.
class TPatientPort : public TSerialPort {
public:
    TPatientPort() { FComm.WriteTimeout = 20s; }
    void SetDeviceName(const Text& name) override { FComm.SetDeviceName(name); }
    const Text& DeviceName() const override { return FComm.DeviceName(); }
    void Open() override { FComm.Open(); }
    void Close() noexcept override { FComm.Close(); }
    bool Opened() const noexcept override { return FComm.Opened(); }
    int Write(const void* buffer, int count) override { return FComm.Write(buffer, count); }
    int Read(void* buffer, int count) override
    {
        int n = 0;
        WaitUntil([&] { return (n = FComm.Read(buffer, count)) != 0; });
        return n;
    }

private:
    TComm FComm;
};

// A virtual board on its own thread, as "tavo board" runs it, stopped when
// the test ends.
class VirtualBoardLoop : public testing::Test {
protected:
    void Start(const TBoardOptions& options) { Board = std::make_unique<TBoardThread>(options); }

    void Stop() { EXPECT_TRUE(Board->Stop()); }

    // done: whether the board has taken the whole download. The tool's close
    // flushes what the board has not read yet, as a real line drops what is
    // still on its way, so the last page waits for it.
    bool Send(const Text& image, const std::function<bool()>& done = {})
    {
        TMemoryStream data;
        data.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
        Host = TFakeHost();
        Host.OnProcessMessages = [&] {
            if (done && Host.Position == Host.Max) {
                EXPECT_TRUE(WaitUntil(done));
            }
        };
        TPatientPort port;
        return SendData(Host, port, &data, Board->Device(), "").Complete;
    }

    bool Logged(const Text& line) const
    {
        const std::vector<Text> log = Board->Log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // The board's reports of a download's pages so far. One comes once the
    // line has gone quiet behind the last page, so a tool that waits for it
    // has had every page taken.
    size_t PagesReports() const
    {
        const std::vector<Text> log = Board->Log();
        return static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const Text& line) {
            return line.rfind("line: ", 0) == 0 && line.find(" pages stored, ") != Text::npos;
        }));
    }

    // The lines from the first that begins with prefix on.
    std::vector<Text> LinesFrom(const Text& prefix) const
    {
        const std::vector<Text> log = Board->Log();
        const auto first = std::find_if(
            log.begin(), log.end(), [&](const Text& line) { return line.rfind(prefix, 0) == 0; });
        return { first, log.end() };
    }

    TFixtureTree Tree;
    std::unique_ptr<TBoardThread> Board;
    TFakeHost Host;
};

Text SiteImage(TFixtureTree& tree, const Text& folder)
{
    return Bytes(*BuildSite(tree.Path(folder)).Image.Data);
}

// Each page reaches the file while the board runs; the device outlives the
// tool's close, and the zeros of a second download cover a longer image
// sent before.
TEST_F(VirtualBoardLoop, DownloadsFillTheEepromAndItsFile)
{
    Tree.File("site/index.htm", "<p>home</p>");
    Tree.File("site/errors/404.html", "<p>not here</p>");
    Tree.File("site/img/a.gif", Text("GIF89a\0\xFF\x7F\r\n", 11));
    Tree.File("small/a.htm", "ab");
    const Text file = Tree.Path("eeprom.bin");
    Start({ .Size = 2048, .EepromFile = file, .HttpPort = 0 });
    EXPECT_EQ(ReadFile(file), Text(2048, '\xFF')) << "a new EEPROM is blank";
    const Text site = "http: site at http://127.0.0.1:" + std::to_string(Board->HttpPort());

    size_t downloads = 0;
    for (const Text folder : { "site", "small" }) {
        SCOPED_TRACE(folder);
        const Text image = SiteImage(Tree, folder);
        ++downloads;
        EXPECT_TRUE(Send(image, [&] {
            return ReadFile(file) == Downloaded(image, 2048) && PagesReports() == downloads;
        }));
        EXPECT_EQ(Host.Boxes,
            (std::vector<TFakeHost::TBox> {
                { TKind::Information, "Found QV with 2048 byte EEPROM" },
                { TKind::Information, "Download complete" } }));
    }
    Stop();
    EXPECT_EQ(Board->Eeprom(), Downloaded(SiteImage(Tree, "small"), 2048));
    EXPECT_EQ(ReadFile(file), Board->Eeprom());
    EXPECT_TRUE(Logged("line: probe answered 23 08"));
    EXPECT_FALSE(Board->Rig().FileLags());
    // Each download is followed by where its site is: its index page, else
    // the root, since the EEPROM keeps no names.
    std::vector<Text> pagesAndSites;
    for (const Text& line : LinesFrom("line: probe answered")) {
        if (line.find(" pages stored") != Text::npos || line.rfind("http: site", 0) == 0)
            pagesAndSites.push_back(line);
    }
    EXPECT_EQ(pagesAndSites,
        (std::vector<Text> { "line: 64 pages stored, 0x0000..0x07E0", site + "/index.htm",
            "line: 64 pages stored, 0x0000..0x07E0", site + "/ (no index page)" }));
}

// The site's address is logged only behind a download that leaves a whole
// image, and only by a board with a web side.
TEST_F(VirtualBoardLoop, TheSiteAddressFollowsAWholeImageOnAWebSide)
{
    Tree.File("site/index.html", "<p>home</p>");
    Tree.File("site/404.html", "<p>not here</p>");
    const Text image = SiteImage(Tree, "site");
    struct TCase {
        const char* Name;
        bool Http;
        int Pages; // written on the line by hand; 0: the whole download by the tool
        bool Logged;
    } cases[] = {
        { "whole download", true, 0, true },
        { "no web side", false, 0, false },
        { "only the table's pages", true, 16, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start({ .Size = 1024, .HttpPort = c.Http ? std::optional<int>(0) : std::nullopt });
        if (c.Pages == 0) {
            EXPECT_TRUE(Send(image, [&] { return PagesReports() == 1; }));
        } else {
            const int device = ::open(Board->Device().c_str(), O_RDWR | O_NOCTTY);
            ASSERT_GE(device, 0);
            for (int page = 0; page < c.Pages; ++page) {
                const unsigned address = static_cast<unsigned>(page) * 32;
                const Text write = Text("\x57", 1) + static_cast<char>(address >> 8)
                    + static_cast<char>(address & 0xFF) + image.substr(address, 32);
                ASSERT_EQ(::write(device, write.data(), write.size()), 35);
            }
            EXPECT_TRUE(Board->WaitForLine("line: 16 pages stored, 0x0000..0x01E0"));
            ::close(device);
        }
        Stop();
        const std::vector<Text> sites = LinesFrom("http: site");
        EXPECT_EQ(sites,
            c.Logged ? std::vector<Text> { "http: site at http://127.0.0.1:"
                + std::to_string(Board->HttpPort()) + "/index.html" }
                     : std::vector<Text> {});
    }
}

// A file that takes no more pages (a full disk; here a file size limit at
// its first KiB, for root too) costs the board its file, not the download:
// it says why once, serves the whole EEPROM from memory and says at the end
// how far the file lags.
TEST_F(VirtualBoardLoop, AFileThatTakesNoMorePagesLeavesTheDownloadWhole)
{
    Tree.File("site/index.htm", "<p>" + Text(1200, 'h') + "</p>");
    const Text image = SiteImage(Tree, "site");
    ASSERT_GT(image.size(), 1024u);
    const Text file = Tree.File("eeprom.bin", Text(2048, '\xEE'));
    const Text outcome = WithFileSizeLimit(1024, [&] {
        Start({ .Size = 2048, .EepromFile = file, .HttpPort = 0 });
        const bool complete = Send(image, [&] { return PagesReports() == 1; });
        const Text page = Exchange(Board->HttpPort(), "GET /index.htm HTTP/1.1\r\n\r\n");
        Board->Stop();
        Text told = complete ? "complete\n" : "stopped\n";
        told += Board->Eeprom() == Downloaded(image, 2048) ? "whole\n" : "not whole\n";
        told += page == image.substr(516, page.size()) && page.size() > 1200 ? "served\n" : "";
        told += Board->Rig().FileLags() ? "lags\n" : "";
        for (const Text& line : LinesFrom("line: probe answered")) {
            if (line.rfind("eeprom:", 0) == 0)
                told += line + "\n";
        }
        return told;
    });
    EXPECT_EQ(outcome,
        "complete\nwhole\nserved\nlags\neeprom: cannot write " + file
            + ": File too large; the EEPROM is kept in memory\neeprom: " + file
            + " lags behind the EEPROM: 32 pages are only in memory, the first at 0x0400\n");
    EXPECT_EQ(ReadFile(file), Downloaded(image, 2048).substr(0, 1024) + Text(1024, '\xEE'));
}

// A new file that cannot take the blank EEPROM refuses the board before it
// starts, saying which file and why.
TEST_F(VirtualBoardLoop, ANewFileThatCannotBeFilledRefusesTheStart)
{
    const Text file = Tree.Path("eeprom.bin");
    const Text outcome = WithFileSizeLimit(1024, [&] {
        try {
            TBoardThread board({ .Size = 2048, .EepromFile = file });
        } catch (const EWriteError& error) {
            return error.Message() + "\n" + error.Detail();
        }
        return Text("started");
    });
    EXPECT_EQ(outcome, "Stream write error\nCould not write " + file + ": File too large.");
}

// An image larger than the EEPROM is refused after the probe, and the board
// keeps what it held.
TEST_F(VirtualBoardLoop, RefusedDownloadLeavesTheEepromAlone)
{
    Tree.File("site/big.htm", Text(1000, 'x'));
    Start({ .Size = 1024 });
    const Text image = SiteImage(Tree, "site");
    EXPECT_FALSE(Send(image));
    EXPECT_EQ(Host.Boxes,
        (std::vector<TFakeHost::TBox> { { TKind::Information, "Found QV with 1024 byte EEPROM" },
            { TKind::Error,
                "Error: File data of " + std::to_string(image.size())
                    + " bytes does not fit a 1024 byte EEPROM" } }));
    Stop();
    EXPECT_EQ(Board->Eeprom(), Text(1024, '\xFF'));
}

// A tool that dies holding the device exclusively (it never gets to clear
// the flag) must not lock the next one out: the board clears it once the
// device is closed.
TEST_F(VirtualBoardLoop, DeviceIsNotLeftExclusive)
{
    Start({ .Size = 256 });
    const int tool = ::open(Board->Device().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tool, 0);
    ASSERT_EQ(::ioctl(tool, TIOCEXCL), 0);
    ::close(tool);

    // Root passes exclusive use anyway; the flag itself shows what the board did.
    EXPECT_TRUE(WaitUntil([&] {
        int exclusive = 1;
        const int next = ::open(Board->Device().c_str(), O_RDWR | O_NOCTTY);
        if (next < 0)
            return false;
        EXPECT_EQ(::ioctl(next, TIOCGEXCL, &exclusive), 0);
        ::close(next);
        return exclusive == 0;
    }));
}

} // namespace
