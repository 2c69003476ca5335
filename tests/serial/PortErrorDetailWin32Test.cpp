#include "serial/PortErrorDetail.h"
#include "serial/PortName.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(PortNameWin32, ComNamesOpenInTheDeviceNamespace)
{
    const std::pair<Text, Text> cases[] = {
        { "Com1", "\\\\.\\COM1" },
        { "com12", "\\\\.\\COM12" },
        { "COM256", "\\\\.\\COM256" },
        { "COM7:", "\\\\.\\COM7" }, // as DOS and mode write it
        { "\\\\.\\CNCA0", "\\\\.\\CNCA0" }, // a device path stays as typed
        { "Com0", "\\\\.\\Com0" }, // no COM number: any other device name
        { "Com", "\\\\.\\Com" },
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(DeviceName2Path(name), path) << name;
}

TEST(PortErrorDetailWin32, SaysWhatEachWindowsErrorMeans)
{
    const std::pair<DWORD, const char*> cases[] = {
        { ERROR_FILE_NOT_FOUND, "Port \"Com9\" (\\\\.\\COM9) does not exist. " },
        { ERROR_ACCESS_DENIED, "is in use by another program" },
        { ERROR_GEN_FAILURE, "the device attached does not work" },
        { ERROR_SEM_TIMEOUT, "did not answer in time" },
        { ERROR_OPERATION_ABORTED, "the transfer was broken off" },
        { ERROR_DEVICE_NOT_CONNECTED, "is no longer connected" },
        { ERROR_NOT_READY, "is no longer connected: the adapter was unplugged" },
    };
    for (const auto& [code, words] : cases) {
        const Text detail = CommErrorDetail(
            ECommError(TCommFault::DeviceAccess, static_cast<int>(code)), "Com9", {});
        EXPECT_NE(detail.find(words), Text::npos) << code << ": " << detail;
    }
    // A missing port comes with the ports there are.
    const Text missing
        = CommErrorDetail(ECommError(TCommFault::DeviceAccess, ERROR_FILE_NOT_FOUND), "Com9", {});
    EXPECT_NE(missing.find("COM ports"), Text::npos) << missing;
    EXPECT_EQ(CommErrorDetail(ECommError(TCommFault::Read, ERROR_INVALID_DATA), "Com9", {}), "");
    // "Write error (Error: 21)" mid-download: the adapter went, as Wine says too.
    EXPECT_EQ(CommErrorDetail(ECommError(TCommFault::Write, ERROR_NOT_READY), "Com9", {}),
        "Port \"Com9\" (\\\\.\\COM9) is no longer connected: the adapter was unplugged. Plug it "
        "in again, then retry.");
}

} // namespace
