#include "board/TDeviceLink.h"
#include "board/TPseudoTerminal.h"
#include "framework/Exception.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<Text> Target(const Text& path)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return n < 0 ? std::nullopt : std::optional<Text>(Text(target, static_cast<size_t>(n)));
}

// What the link's constructor raised; empty when it made the link.
Text Refusal(const Text& link, const Text& device)
{
    try {
        TDeviceLink made(link, device);
    } catch (const EOSError& e) {
        return e.Message() + "\n" + e.Detail();
    }
    return {};
}

// Whatever the user keeps at the name is refused and left as it was.
TEST(DeviceLink, ANameTakenByAnythingElseIsRefusedAndLeftAlone)
{
    TFixtureTree tree;
    TPseudoTerminal line;
    const Text file = tree.File("file", "mine");
    const Text folder = tree.Dir("folder");
    const Text link = tree.Path("link");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    const Text dangling = tree.Path("dangling");
    ASSERT_EQ(::symlink("/nowhere/tty", dangling.c_str()), 0);
    TPseudoTerminal other; // a live board's device
    const Text otherBoard = tree.Path("other");
    ASSERT_EQ(::symlink(other.DeviceName().c_str(), otherBoard.c_str()), 0);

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
    EXPECT_EQ(Target(link), file);
    EXPECT_EQ(Target(dangling), "/nowhere/tty");
    EXPECT_EQ(Target(otherBoard), other.DeviceName());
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
        EXPECT_EQ(Target(name), first.DeviceName());
        EXPECT_NE(Refusal(name, second.DeviceName()), "");
        EXPECT_EQ(Target(name), first.DeviceName());
    }
    EXPECT_EQ(Target(name), std::nullopt) << "removed at the end";

    std::optional<TDeviceLink> a(std::in_place, name, first.DeviceName());
    ASSERT_EQ(::unlink(name.c_str()), 0); // the user removed it
    const TDeviceLink b(name, second.DeviceName());
    a.reset();
    EXPECT_EQ(Target(name), second.DeviceName()) << "the first board's end left it alone";

    const Text killed = tree.Path("killed");
    ASSERT_EQ(::symlink("/dev/pts/999999", killed.c_str()), 0);
    {
        const TDeviceLink c(killed, first.DeviceName());
        EXPECT_EQ(Target(killed), first.DeviceName());
    }
    EXPECT_EQ(Target(killed), std::nullopt);
}

} // namespace
