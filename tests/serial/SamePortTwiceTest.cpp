#include "serial/PortName.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using TPair = std::optional<std::pair<Text, Text>>;

// Every spelling of one device is one port: its name twice, a path through
// "..", a link, Com1 for /dev/ttyS0, and a second node of the same device.
TEST(SamePortTwice, FindsTheFirstTwoNamesOfOneDevice)
{
    TFixtureTree tree;
    const Text link = tree.Link("/dev/null", "board");
    const Text file = tree.File("plain");
    const Text fileLink = tree.Link(file, "plain-link");
    const Text copy = tree.Path("null-copy");
    const bool copied = ::mknod(copy.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    const struct {
        std::vector<Text> Names;
        TPair Expected;
    } cases[] = {
        { { "/dev/null", "/dev/null" }, TPair({ "/dev/null", "/dev/null" }) },
        { { "null", "/dev/../dev/null" }, TPair({ "null", "/dev/../dev/null" }) },
        { { "/dev/zero", link, "/dev/null" }, TPair({ link, "/dev/null" }) },
        { { "Com1", "/dev/ttyS0" }, TPair({ "Com1", "/dev/ttyS0" }) },
        { { "/dev/nothere", "/dev/../dev/nothere" },
            TPair({ "/dev/nothere", "/dev/../dev/nothere" }) },
        { { file, fileLink }, TPair({ file, fileLink }) },
        { { "/dev/null", "/dev/zero", "/dev/nothere", file }, std::nullopt },
        { { "/dev/null" }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SamePortTwice(c.Names), c.Expected) << testing::PrintToString(c.Names);
    if (copied) {
        EXPECT_EQ(SamePortTwice({ copy, "/dev/null" }), TPair({ copy, "/dev/null" }));
    }
}

} // namespace
