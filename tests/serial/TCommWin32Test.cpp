#include "serial/ECommError.h"
#include "serial/TComm.h"
#include "support/CommErrorOf.h"
#include "support/TScriptedSysWin32.h"

#include <gtest/gtest.h>

namespace {

bool SameBytes(const DCB& a, const DCB& b)
{
    return std::memcmp(&a, &b, sizeof(DCB)) == 0;
}

bool SameTimeouts(const COMMTIMEOUTS& a, const COMMTIMEOUTS& b)
{
    return std::memcmp(&a, &b, sizeof(COMMTIMEOUTS)) == 0;
}

constexpr DWORD PurgeAll = PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR;
constexpr DWORD PurgeInput = PURGE_RXABORT | PURGE_RXCLEAR;

TEST(TCommWin32, OpenSetsTheLinkAndCloseGivesThePortBackAsFound)
{
    TScriptedSysWin32 sys;
    const DCB found = sys.Settings;
    const COMMTIMEOUTS foundTimeouts = sys.Timeouts;
    TComm comm(sys);
    comm.SetDeviceName("com7");
    comm.Open();

    EXPECT_EQ(sys.OpenedPath, L"\\\\.\\COM7");
    const DCB& line = sys.Settings;
    EXPECT_EQ(line.BaudRate, 57600u);
    EXPECT_EQ(line.ByteSize, 8);
    EXPECT_EQ(line.Parity, NOPARITY);
    EXPECT_EQ(line.StopBits, ONESTOPBIT);
    EXPECT_EQ(line.fBinary, DWORD { 1 });
    EXPECT_EQ(
        static_cast<DWORD>(line.fOutxCtsFlow + line.fOutxDsrFlow + line.fOutX + line.fInX), 0u);
    EXPECT_EQ(line.fDtrControl, DWORD { DTR_CONTROL_DISABLE });
    EXPECT_EQ(line.fRtsControl, DWORD { RTS_CONTROL_DISABLE });
    // Reads return at once; a write gives up at WriteTimeout.
    EXPECT_EQ(sys.Timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(sys.Timeouts.ReadTotalTimeoutMultiplier + sys.Timeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_EQ(sys.Timeouts.WriteTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(sys.Timeouts.WriteTotalTimeoutConstant, 1000u);
    EXPECT_EQ(sys.Purges, std::vector<DWORD>({ PurgeAll }));

    comm.Close();
    EXPECT_FALSE(sys.IsOpen);
    EXPECT_TRUE(SameBytes(sys.Settings, found));
    EXPECT_TRUE(SameTimeouts(sys.Timeouts, foundTimeouts));
    // Output that left keeps going: only the input is dropped.
    EXPECT_EQ(sys.Purges.back(), PurgeInput);
}

TEST(TCommWin32, FailuresCarryTheWindowsErrorCodeAndLeaveThePortAsFound)
{
    struct TCase {
        const char* Call;
        DWORD Code;
        const char* Message;
    };
    const TCase cases[] = {
        { "Open", ERROR_FILE_NOT_FOUND, "Error accessing specified device (Error: 2) " },
        { "Open", ERROR_ACCESS_DENIED, "Error accessing specified device (Error: 5) " },
        { "GetTimeouts", ERROR_GEN_FAILURE, "Error updating CommTimeouts (Error: 31) " },
        { "SetTimeouts", ERROR_INVALID_PARAMETER, "Error updating CommTimeouts (Error: 87) " },
        { "GetState", ERROR_SEM_TIMEOUT, "Error updating DataControlBlock (Error: 121) " },
        { "SetState", ERROR_INVALID_PARAMETER, "Error updating DataControlBlock (Error: 87) " },
        { "Purge", ERROR_DEVICE_NOT_CONNECTED,
            "Error initializing Read/Write Buffers (Error: 1167) " },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        TScriptedSysWin32 sys;
        const DCB found = sys.Settings;
        const COMMTIMEOUTS foundTimeouts = sys.Timeouts;
        sys.Failures[c.Call] = c.Code;
        TComm comm(sys);
        comm.SetDeviceName("Com3");
        const ECommError error = CommErrorOf([&] { comm.Open(); });
        EXPECT_EQ(error.Message(), c.Message);
        EXPECT_EQ(error.ErrorCode(), static_cast<int>(c.Code));
        EXPECT_FALSE(comm.Opened());
        EXPECT_FALSE(sys.IsOpen);
        EXPECT_TRUE(SameBytes(sys.Settings, found));
        EXPECT_TRUE(SameTimeouts(sys.Timeouts, foundTimeouts));
    }
}

TEST(TCommWin32, RefusesWhatIsNoSerialPortOrTakesOnlyPartOfTheLine)
{
    TScriptedSysWin32 disk;
    disk.Type = FILE_TYPE_DISK;
    TComm onDisk(disk);
    EXPECT_EQ(CommErrorOf([&] { onDisk.Open(); }).Message(),
        "Invalid device handle, access denied (Error: -1) ");

    TScriptedSysWin32 slow;
    slow.TakesSpeed = false;
    TComm atOldSpeed(slow);
    EXPECT_EQ(CommErrorOf([&] { atOldSpeed.Open(); }).Message(),
        "Error updating DataControlBlock (Error: -1) ");
    EXPECT_EQ(slow.Settings.ByteSize, 7); // given back

    // The modem lines read back as their state, not the setting: still the link.
    TScriptedSysWin32 lines;
    lines.ReportsLinesOn = true;
    TComm withLines(lines);
    withLines.Open();
    EXPECT_TRUE(withLines.Opened());
}

TEST(TCommWin32, WritesWholeOrReportsAStalledLine)
{
    TScriptedSysWin32 sys;
    TComm comm(sys);
    comm.Open();
    EXPECT_EQ(comm.Write("\x57\x00\x20", 3), 3);
    EXPECT_EQ(sys.Line, std::string("\x57\x00\x20", 3));

    sys.Incoming = "\x23\x02";
    char reply[8] {};
    EXPECT_EQ(comm.Read(reply, 8), 2);
    EXPECT_EQ(comm.Read(reply, 8), 0);

    // The driver's write timeout ran out, or the bytes never left the queue.
    comm.WriteTimeout = std::chrono::milliseconds(5);
    sys.Queued = 4;
    EXPECT_EQ(comm.Write("abcd", 4), -1);
    EXPECT_EQ(sys.Timeouts.WriteTotalTimeoutConstant, 5u);
    sys.WritesStall = true;
    EXPECT_EQ(comm.Write("efgh", 4), -1);
    // A stalled line is dropped on close, so the close cannot hang on it.
    comm.Close();
    EXPECT_EQ(sys.Purges.back(), PurgeAll);

    sys.Failures["Write"] = ERROR_DEVICE_NOT_CONNECTED;
    comm.Open();
    EXPECT_EQ(CommErrorOf([&] { comm.Write("x", 1); }).Message(), "Write error (Error: 1167) ");
}

} // namespace
