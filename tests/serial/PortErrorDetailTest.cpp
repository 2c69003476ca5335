#include "serial/ECommError.h"
#include "serial/TComm.h"
#include "serial/TSerialSysPosix.h"
#include "support/CommErrorOf.h"
#include "support/TFakeBoard.h"
#include "support/TFakePortTree.h"
#include "support/THoldingProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// The explanation below a serial failure's fixed text, checked on the port
// itself, so the window and the command line are covered alike.

namespace {

// The real calls, with open answering as a driver or the permissions would.
class TRefusingSys : public TPosixSerialSys {
public:
    explicit TRefusingSys(int error)
        : FError(error)
    {
    }
    int Open(const char*, int) override
    {
        errno = FError;
        return -1;
    }

private:
    int FError;
};

Text GroupOf(const Text& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return {};
    const group* entry = ::getgrgid(info.st_gid);
    return entry ? entry->gr_name : std::to_string(info.st_gid);
}

class TPortErrorDetail : public testing::Test {
protected:
    ECommError OpenError(const Text& name, TSerialSys& sys = PosixSerialSys())
    {
        TComm comm(sys);
        comm.Roots = Fake.Roots();
        comm.SetDeviceName(name);
        return CommErrorOf([&] { comm.Open(); });
    }
    Text PortsHere() const { return "Serial ports here: " + Fake.Listed() + "."; }

    TFakePortTree Fake;
};

TEST_F(TPortErrorDetail, NamesWhatIsWrongWithTheDeviceAndWhatExists)
{
    const Text file = Fake.Tree.File("image.dat", "not a device");
    const struct {
        Text Name;
        Text Message;
        Text Detail;
    } cases[] = {
        { "ttyNoSuchPort", "Error accessing specified device (Error: 2) ",
            "Port \"ttyNoSuchPort\" is /dev/ttyNoSuchPort, which does not exist. " + PortsHere() },
        { "Com9", "Error accessing specified device (Error: 2) ",
            "Port \"Com9\" is /dev/ttyS8, which does not exist. " + PortsHere() },
        { Fake.Node("ttyUSB9"), "Error accessing specified device (Error: 2) ",
            Fake.Node("ttyUSB9") + " does not exist. " + PortsHere() },
        { "/dev/null", "Error updating CommTimeouts (Error: 25) ",
            "/dev/null is not a serial port. " + PortsHere() },
        { file, "Invalid device handle, access denied (Error: -1) ",
            file + " is not a serial port (not even a device). " + PortsHere() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ECommError error = OpenError(c.Name);
        EXPECT_EQ(error.Message(), c.Message);
        EXPECT_EQ(error.Detail(), c.Detail);
    }
}

TEST_F(TPortErrorDetail, NoPortsAtAllAsksForTheBoard)
{
    TFixtureTree empty;
    TComm comm;
    comm.Roots = TPortRoots::Under(empty.Root());
    comm.SetDeviceName("ttyNoSuchPort");
    EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Detail(),
        "Port \"ttyNoSuchPort\" is /dev/ttyNoSuchPort, which does not exist. No serial ports "
        "were found: is the board plugged in?");
}

TEST_F(TPortErrorDetail, PermissionDeniedNamesTheGroupToJoin)
{
    // A device of group dialout, as udev makes serial ports; a user who is
    // not root keeps a group of their own.
    const Text device = Fake.Node("ttyUSB0");
    if (const group* dialout = ::getgrnam("dialout"))
        (void)!::chown(device.c_str(), static_cast<uid_t>(-1), dialout->gr_gid);
    const Text group = GroupOf(device);
    ASSERT_NE(group, "root");

    TRefusingSys sys(EACCES);
    const ECommError error = OpenError(device, sys);
    EXPECT_EQ(error.Message(), "Error accessing specified device (Error: 13) ");
    EXPECT_EQ(error.Detail(),
        "This user may not open " + device + ": it belongs to the group " + group
            + ". Join it with \"sudo usermod -aG " + group
            + " $USER\", then log out and in again.");
}

TEST_F(TPortErrorDetail, APortInUseNamesTheProgramHoldingIt)
{
    THoldingProcess holder;
    ASSERT_TRUE(holder.WaitRunning());
    TRefusingSys sys(EBUSY);
    TComm comm(sys);
    comm.SetDeviceName(holder.Device());
    const ECommError error = CommErrorOf([&] { comm.Open(); });
    EXPECT_EQ(error.Message(), "Error accessing specified device (Error: 16) ");
    EXPECT_EQ(error.Detail(),
        holder.Device() + " is in use by PID " + std::to_string(holder.Pid())
            + " (sleep). Close that program, then try again.");
}

TEST_F(TPortErrorDetail, AVanishedDeviceAndARefusedSecondOpen)
{
    TFakeBoard board;
    TComm comm;
    comm.SetDeviceName(board.DevicePath());
    comm.Open();
    EXPECT_EQ(CommErrorOf([&] { comm.Open(); }).Detail(), ""); // the fixed text says it all

    board.Vanish();
    const unsigned char page[32] {};
    const ECommError error = CommErrorOf([&] {
        for (int i = 0; i < 100; ++i)
            comm.Write(page, sizeof page);
    });
    EXPECT_EQ(error.Fault(), TCommFault::Write);
    EXPECT_EQ(error.Detail(),
        board.DevicePath()
            + " stopped answering: the device was unplugged or its driver "
              "failed. Plug it in again, then retry.");
}

} // namespace
