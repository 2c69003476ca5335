#include "serial/LineSettingsPosix.h"

#include "serial/QvLine.h"

namespace {

constexpr tcflag_t RawInputFlags = IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC
    | INPCK | IXON | IXOFF | IXANY;
constexpr tcflag_t RawLocalFlags = ECHO | ECHONL | ICANON | ISIG | IEXTEN;
constexpr tcflag_t LinkControlFlags = CSIZE | PARENB | CSTOPB | CRTSCTS | CREAD | CLOCAL;

} // namespace

void MakeLineSettings(termios& settings)
{
    settings.c_iflag &= ~RawInputFlags;
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~RawLocalFlags;
    settings.c_cflag &= ~LinkControlFlags;
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    cfsetispeed(&settings, LineSpeed);
    cfsetospeed(&settings, LineSpeed);
}

bool LineSettingsTaken(const termios& wanted, const termios& actual)
{
    return (wanted.c_iflag & RawInputFlags) == (actual.c_iflag & RawInputFlags)
        && (wanted.c_oflag & OPOST) == (actual.c_oflag & OPOST)
        && (wanted.c_lflag & RawLocalFlags) == (actual.c_lflag & RawLocalFlags)
        && (wanted.c_cflag & LinkControlFlags) == (actual.c_cflag & LinkControlFlags)
        && wanted.c_cc[VMIN] == actual.c_cc[VMIN] && wanted.c_cc[VTIME] == actual.c_cc[VTIME]
        && cfgetispeed(&wanted) == cfgetispeed(&actual)
        && cfgetospeed(&wanted) == cfgetospeed(&actual);
}
