#include "board/TDeviceLink.h"

#include "framework/Exception.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

TDeviceLink::TDeviceLink(const Text& link, const Text& device)
    : FLink(link)
{
    if (FLink.empty())
        return;
    struct stat st { };
    if (::lstat(FLink.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(FLink.c_str());
    if (::symlink(device.c_str(), FLink.c_str()) != 0)
        throw EOSError("Error: Cannot create link " + FLink, errno);
}

TDeviceLink::~TDeviceLink()
{
    if (!FLink.empty())
        ::unlink(FLink.c_str());
}
