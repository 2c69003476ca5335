#include "serial/ECommError.h"
#include "serial/LineSettingsPosix.h"
#include "serial/PortName.h"
#include "serial/TComm.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <cstring>

namespace {

TEST(TCommNames, MapToDevices)
{
    struct TCase {
        const char* Name;
        const char* Path;
    } const cases[] = {
        { "Com1", "/dev/ttyS0" },
        { "Com2", "/dev/ttyS1" },
        { "Com4", "/dev/ttyS3" },
        { "com2", "/dev/ttyS1" }, // Windows takes port names in any case
        { "COM10", "/dev/ttyS9" },
        { "/dev/ttyUSB0", "/dev/ttyUSB0" },
        { "ttyACM0", "/dev/ttyACM0" },
        { "pts/3", "/dev/pts/3" },
        { "Com0", "/dev/Com0" },
        { "Com01", "/dev/Com01" },
        { "Com", "/dev/Com" },
        { "Com2 ", "/dev/Com2 " },
        { "Computer", "/dev/Computer" },
        { "Com1000", "/dev/Com1000" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DeviceName2Path(c.Name), c.Path) << c.Name;
}

// The way back, for a list that shows both names of one port: only what
// DeviceName2Path would reach from a ComN.
TEST(TCommNames, ComNameOfAKernelPort)
{
    struct TCase {
        const char* Kernel;
        const char* Com;
    } const cases[] = {
        { "ttyS0", "Com1" },
        { "ttyS3", "Com4" },
        { "ttyS9", "Com10" },
        { "ttyS998", "Com999" },
        { "ttyS999", "" }, // Com1000 is no port name
        { "ttyS01", "" },
        { "ttyS", "" },
        { "ttyS1a", "" },
        { "ttyUSB0", "" },
        { "ttyACM0", "" },
        { "xttyS0", "" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ComNameOf(c.Kernel), c.Com) << c.Kernel;
}

TEST(TCommErrors, MessageIsTextThenNumber)
{
    struct TCase {
        TCommFault Fault;
        int Code;
        const char* Message;
    } const cases[] = {
        { TCommFault::PortAssigned, -1, "Port already assigned (open) (Error: -1) " },
        { TCommFault::DeviceAccess, 2, "Error accessing specified device (Error: 2) " },
        { TCommFault::InvalidHandle, -1, "Invalid device handle, access denied (Error: -1) " },
        { TCommFault::CommTimeouts, 25, "Error updating CommTimeouts (Error: 25) " },
        { TCommFault::DataControlBlock, 22, "Error updating DataControlBlock (Error: 22) " },
        { TCommFault::Buffers, 5, "Error initializing Read/Write Buffers (Error: 5) " },
        { TCommFault::Write, 5, "Write error (Error: 5) " },
        { TCommFault::Read, 9, "Read error (Error: 9) " },
    };
    for (const TCase& c : cases) {
        const ECommError error(c.Fault, c.Code);
        EXPECT_EQ(error.Message(), c.Message);
        EXPECT_STREQ(error.what(), c.Message);
        EXPECT_EQ(error.ErrorCode(), c.Code);
        EXPECT_EQ(error.Fault(), c.Fault);
    }
}

TEST(TCommErrors, FromErrnoTakesTheSystemNumber)
{
    errno = EBUSY;
    const ECommError error = ECommError::FromErrno(TCommFault::DeviceAccess);
    EXPECT_EQ(error.ErrorCode(), EBUSY);
    EXPECT_EQ(error.Message(), "Error accessing specified device (Error: 16) ");
}

termios Filled(int byte)
{
    termios settings;
    std::memset(&settings, byte, sizeof settings);
    return settings;
}

termios Linked()
{
    termios settings = Filled(0);
    MakeLineSettings(settings);
    return settings;
}

// Whatever the device held before, the link is 57600 8N1, raw, without flow
// control, and reads return at once.
TEST(TCommLineSettings, MadeFromAnyStart)
{
    termios cooked = Filled(0);
    cooked.c_iflag = ICRNL | IXON | IXOFF | IXANY | ISTRIP | INPCK | PARMRK | IGNCR | INLCR;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    cooked.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL;
    cooked.c_cc[VMIN] = 1;
    cooked.c_cc[VTIME] = 5;
    cfsetispeed(&cooked, B9600);
    cfsetospeed(&cooked, B9600);

    for (termios settings : { Filled(0), Filled(0xFF), cooked }) {
        MakeLineSettings(settings);
        EXPECT_EQ(cfgetospeed(&settings), speed_t(B57600));
        EXPECT_EQ(cfgetispeed(&settings), speed_t(B57600));
        EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(settings.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
        EXPECT_EQ(settings.c_iflag
                & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK | BRKINT),
            0u);
        EXPECT_EQ(settings.c_oflag & OPOST, 0u);
        EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
        EXPECT_EQ(settings.c_cc[VMIN], 0);
        EXPECT_EQ(settings.c_cc[VTIME], 0);
    }
}

TEST(TCommLineSettings, ReadBackComparesWhatTheLinkNeeds)
{
    struct TCase {
        const char* What;
        void (*Change)(termios&);
        bool Taken;
    } const cases[] = {
        { "the same", [](termios&) {}, true },
        { "extras a driver adds",
            [](termios& s) {
                s.c_cflag |= HUPCL;
                s.c_iflag |= IMAXBEL;
            },
            true },
        { "another speed", [](termios& s) { cfsetospeed(&s, B9600); }, false },
        { "another input speed", [](termios& s) { cfsetispeed(&s, B38400); }, false },
        { "7 bits",
            [](termios& s) { s.c_cflag = (s.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7; },
            false },
        { "parity", [](termios& s) { s.c_cflag |= PARENB; }, false },
        { "2 stop bits", [](termios& s) { s.c_cflag |= CSTOPB; }, false },
        { "hardware flow", [](termios& s) { s.c_cflag |= CRTSCTS; }, false },
        { "modem lines heeded", [](termios& s) { s.c_cflag &= ~static_cast<tcflag_t>(CLOCAL); },
            false },
        { "software flow", [](termios& s) { s.c_iflag |= IXOFF; }, false },
        { "CR translated", [](termios& s) { s.c_iflag |= ICRNL; }, false },
        { "output processed", [](termios& s) { s.c_oflag |= OPOST; }, false },
        { "echo", [](termios& s) { s.c_lflag |= ECHO; }, false },
        { "lines", [](termios& s) { s.c_lflag |= ICANON; }, false },
        { "reads wait", [](termios& s) { s.c_cc[VMIN] = 1; }, false },
    };
    const termios wanted = Linked();
    for (const TCase& c : cases) {
        termios actual = wanted;
        c.Change(actual);
        EXPECT_EQ(LineSettingsTaken(wanted, actual), c.Taken) << c.What;
    }
}

TEST(TCommDefaults, AsTheWindowDesignHasThem)
{
    const TComm comm;
    EXPECT_EQ(comm.DeviceName(), "Com2");
    EXPECT_FALSE(comm.Opened());
    EXPECT_EQ(comm.WriteTimeout.count(), 1000);
    EXPECT_EQ(comm.ReadTimeout.count(), 1000);
}

} // namespace
