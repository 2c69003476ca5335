#include "virtualboard/TDeviceLink.h"
#include "framework/BoardRegistry.h"
#include "framework/Exception.h"
#include "framework/Paths.h"
#include "support/Bytes.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"
#include "virtualboard/TPseudoTerminal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the link's constructor raised; the test fails when it made the link.
Text Refusal(const Text& link, const Text& device, const Text& registry = {})
{
    const EOSError e = ErrorOf<EOSError>([&] { TDeviceLink made(link, device, registry); });
    return e.Message() + "\n" + e.Detail();
}

// Whatever the user keeps at the name is refused and left as it was.
TEST(DeviceLink, ANameTakenByAnythingElseIsRefusedAndLeftAlone)
{
    TFixtureTree tree;
    TPseudoTerminal line;
    const Text file = tree.File("file", "mine");
    const Text folder = tree.Dir("folder");
    const Text link = tree.Link(file, "link");
    const Text dangling = tree.Link("/nowhere/tty", "dangling");
    TPseudoTerminal other; // a live board's device
    const Text otherBoard = tree.Link(other.DeviceName(), "other");

    struct TCase {
        Text Path;
        Text Holder;
    } cases[] = {
        { file, "a file" },
        { folder, "a folder" },
        { link, "a link to " + file },
        { dangling, "a link to /nowhere/tty" },
        { otherBoard, "a link to " + other.DeviceName() },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Refusal(c.Path, line.DeviceName()),
            "Error: Cannot create link " + c.Path + " (Error: 17) \n" + c.Path + " is " + c.Holder
                + ", not this board's link; it is left as it is. Remove it, or name another "
                  "link.");
    }
    EXPECT_EQ(ReadFile(file), "mine");
    struct stat st { };
    EXPECT_TRUE(::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    EXPECT_EQ(LinkTarget(link), file);
    EXPECT_EQ(LinkTarget(dangling), "/nowhere/tty");
    EXPECT_EQ(LinkTarget(otherBoard), other.DeviceName());
}

// A running board's link names its process, as the boards registered tell,
// and asks for another name rather than its removal.
TEST(DeviceLink, ARunningBoardsLinkNamesItsProcess)
{
    TFixtureTree tree;
    TPseudoTerminal first;
    TPseudoTerminal second;
    const TBoardRegistration registered(tree.Path("boards"), first.DeviceName());
    const Text link = tree.Link(first.DeviceName(), "qv");
    EXPECT_EQ(Refusal(link, second.DeviceName(), tree.Path("boards")),
        "Error: Cannot create link " + link + " (Error: 17) \n" + link
            + " is the link of a running board (tavo board, PID " + std::to_string(::getpid())
            + ", on " + first.DeviceName() + "), which owns it while it runs. Name another link.");
    EXPECT_EQ(LinkTarget(link), first.DeviceName());
}

// Two boards on one name: the second is refused while the first runs; a
// board that took the name over after the first's link was removed keeps it
// when the first stops; the leftover of a killed board is taken over.
TEST(DeviceLink, OnlyThisBoardsOwnLinkIsRemoved)
{
    TFixtureTree tree;
    TPseudoTerminal first;
    TPseudoTerminal second;
    const Text name = tree.Path("qv");
    {
        const TDeviceLink a(name, first.DeviceName());
        EXPECT_EQ(LinkTarget(name), first.DeviceName());
        EXPECT_NE(Refusal(name, second.DeviceName()), "");
        EXPECT_EQ(LinkTarget(name), first.DeviceName());
    }
    EXPECT_EQ(LinkTarget(name), std::nullopt) << "removed at the end";

    std::optional<TDeviceLink> a(std::in_place, name, first.DeviceName());
    ASSERT_EQ(::unlink(name.c_str()), 0); // the user removed it
    const TDeviceLink b(name, second.DeviceName());
    a.reset();
    EXPECT_EQ(LinkTarget(name), second.DeviceName()) << "the first board's end left it alone";

    const Text killed = tree.Link("/dev/pts/999999", "killed");
    {
        const TDeviceLink c(killed, first.DeviceName());
        EXPECT_EQ(LinkTarget(killed), first.DeviceName());
    }
    EXPECT_EQ(LinkTarget(killed), std::nullopt);
}

} // namespace
