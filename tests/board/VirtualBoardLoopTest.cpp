#include "board/TBoardLog.h"
#include "board/TBoardStorage.h"
#include "board/TPseudoTerminal.h"
#include "board/TVirtualBoard.h"
#include "download/SendData.h"
#include "download/TComm.h"
#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/TFakeHost.h"
#include "support/TFixtureTree.h"
#include "support/TLoopThread.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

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

// A virtual board on its own thread, as "tavo board" runs it, stopped
// through a pipe when the test ends.
class VirtualBoardLoop : public testing::Test {
protected:
    ~VirtualBoardLoop() override { Stop(); }

    void Start(const Text& eepromFile, int size)
    {
        Storage = std::make_unique<TBoardStorage>(eepromFile, size);
        Board
            = std::make_unique<TVirtualBoard>(Storage->Eeprom(), Storage->File(), Line, &BoardLog);
        Loop.emplace([this](int stopHandle) { Board->Run(stopHandle, nullptr); });
        ASSERT_TRUE(Loop->Running());
    }

    void Stop()
    {
        if (!Loop || !Loop->Running())
            return;
        EXPECT_TRUE(Loop->Stop());
    }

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
        return SendData(Host, port, &data, Line.DeviceName(), "").Complete;
    }

    Text Eeprom() const { return Bytes(Storage->Eeprom().Memory(), Storage->Eeprom().Size()); }

    TFixtureTree Tree;
    TPseudoTerminal Line;
    std::unique_ptr<TBoardStorage> Storage;
    std::unique_ptr<TVirtualBoard> Board;
    std::optional<TLoopThread> Loop;
    std::mutex LogLock;
    std::vector<Text> Log;
    TBoardLog BoardLog { [this](const Text& text) {
        const std::lock_guard lock(LogLock);
        Log.push_back(text);
        return true;
    } };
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
    Start(file, 2048);
    EXPECT_EQ(ReadFile(file), Text(2048, '\xFF')) << "a new EEPROM is blank";

    for (const Text folder : { "site", "small" }) {
        SCOPED_TRACE(folder);
        const Text image = SiteImage(Tree, folder);
        EXPECT_TRUE(Send(image, [&] { return ReadFile(file) == Downloaded(image, 2048); }));
        EXPECT_EQ(Host.Boxes,
            (std::vector<TFakeHost::TBox> {
                { TKind::Information, "Found QV with 2048 byte EEPROM" },
                { TKind::Information, "Download complete" } }));
    }
    Stop();
    EXPECT_EQ(Eeprom(), Downloaded(SiteImage(Tree, "small"), 2048));
    EXPECT_EQ(ReadFile(file), Eeprom());
    const std::lock_guard lock(LogLock);
    EXPECT_NE(std::find(Log.begin(), Log.end(), "line: probe answered 23 08"), Log.end());
}

// An image larger than the EEPROM is refused after the probe, and the board
// keeps what it held.
TEST_F(VirtualBoardLoop, RefusedDownloadLeavesTheEepromAlone)
{
    Tree.File("site/big.htm", Text(1000, 'x'));
    Start("", 1024);
    const Text image = SiteImage(Tree, "site");
    EXPECT_FALSE(Send(image));
    EXPECT_EQ(Host.Boxes,
        (std::vector<TFakeHost::TBox> { { TKind::Information, "Found QV with 1024 byte EEPROM" },
            { TKind::Error,
                "Error: File data of " + std::to_string(image.size())
                    + " bytes does not fit a 1024 byte EEPROM" } }));
    Stop();
    EXPECT_EQ(Eeprom(), Text(1024, '\xFF'));
}

// A tool that dies holding the device exclusively (it never gets to clear
// the flag) must not lock the next one out: the board clears it once the
// device is closed.
TEST_F(VirtualBoardLoop, DeviceIsNotLeftExclusive)
{
    Start("", 256);
    const int tool = ::open(Line.DeviceName().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tool, 0);
    ASSERT_EQ(::ioctl(tool, TIOCEXCL), 0);
    ::close(tool);

    // Root passes exclusive use anyway; the flag itself shows what the board did.
    EXPECT_TRUE(WaitUntil([&] {
        int exclusive = 1;
        const int next = ::open(Line.DeviceName().c_str(), O_RDWR | O_NOCTTY);
        if (next < 0)
            return false;
        EXPECT_EQ(::ioctl(next, TIOCGEXCL, &exclusive), 0);
        ::close(next);
        return exclusive == 0;
    }));
}

} // namespace
