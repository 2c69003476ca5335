#include "serial/PortName.h"

#include <gtest/gtest.h>

namespace {

using TPair = std::optional<std::pair<Text, Text>>;

// Every spelling of one COM port is one port, whatever its case.
TEST(SamePortTwiceWin32, FindsTheFirstTwoNamesOfOnePort)
{
    const struct {
        std::vector<Text> Names;
        TPair Expected;
    } cases[] = {
        { { "COM3", "com3" }, TPair({ "COM3", "com3" }) },
        { { "COM4", "\\\\.\\COM12", "Com12" }, TPair({ "\\\\.\\COM12", "Com12" }) },
        { { "\\\\.\\com7", "COM7" }, TPair({ "\\\\.\\com7", "COM7" }) },
        { { "COM1", "COM10", "COM01" }, std::nullopt },
        { { "COM3" }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SamePortTwice(c.Names), c.Expected) << testing::PrintToString(c.Names);
}

} // namespace
