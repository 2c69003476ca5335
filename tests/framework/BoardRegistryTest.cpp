#include "framework/BoardRegistry.h"
#include "framework/Paths.h"
#include "support/InChild.h"
#include "support/TFakeBoard.h"
#include "support/TFixtureTree.h"
#include "support/THoldingProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process number that no process has any more.
int DeadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// Boards are listed while they live, oldest first, and gone when they end;
// the link a killed board left is removed by the next look.
TEST(BoardRegistry, ListsRunningBoardsAndClearsKilledOnes)
{
    TFixtureTree tree;
    const Text folder = tree.Path("tavo/boards");
    const TFakeBoard pty;
    std::optional<TBoardRegistration> first(std::in_place, folder, tree.Path("gone"));
    const TBoardRegistration second(folder, pty.DevicePath());
    const Text killed
        = tree.Link(pty.DevicePath(), "tavo/boards/" + std::to_string(DeadPid()) + "-0");
    tree.File("tavo/boards/notes.txt");

    auto boards = RegisteredBoards(folder);
    // The first leads to no device: a link to nothing is a killed board's too.
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Device, pty.DevicePath());
    EXPECT_EQ(boards[0].Pid, ::getpid());
    EXPECT_EQ(LinkTarget(boards[0].Entry), pty.DevicePath());
    EXPECT_FALSE(LinkTarget(killed));

    first.reset();
    struct stat st { };
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(RegisteredBoards(tree.Path("nowhere")).size(), 0u);
}

// Process and pseudo-terminal numbers are reused: a killed board's link may
// come to name a live process that does not hold the device, or a device
// and process of another user. Such a link is no board and is removed.
TEST(BoardRegistry, ABoardCountsOnlyWhileItsProcessHoldsItsOwnDevice)
{
    TFixtureTree tree;
    const Text folder = tree.Path("tavo/boards");
    const TBoardRegistration made(folder, tree.Path("none")); // makes the folder
    const THoldingProcess holder; // another process of this user holds a pty
    ASSERT_TRUE(holder.WaitRunning());
    const auto entry = [&](int pid) {
        return tree.Link(holder.Device(), "tavo/boards/" + std::to_string(pid) + "-7");
    };

    const Text notHeld = entry(::getpid()); // this process holds no such device
    const Text held = entry(holder.Pid());
    const auto boards = RegisteredBoards(folder);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Pid, holder.Pid());
    EXPECT_FALSE(LinkTarget(notHeld));
    EXPECT_TRUE(LinkTarget(held));

    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's board needs root to become another user";
    // Seen by another user, the same live board is not theirs.
    const auto seen = InChild([&] {
        if (!GiveUpRoot())
            return Text("cannot become another user");
        char theirs[] = "/tmp/tavo-registry-XXXXXX";
        if (!::mkdtemp(theirs))
            return Text("no folder");
        const Text link = Text(theirs) + "/" + std::to_string(holder.Pid()) + "-0";
        if (::symlink(holder.Device().c_str(), link.c_str()) != 0)
            return Text("no link");
        const size_t count = RegisteredBoards(theirs).size();
        const Text found
            = std::to_string(count) + " boards, link " + (LinkTarget(link) ? "kept" : "removed");
        ::rmdir(theirs);
        return found;
    });
    EXPECT_EQ(seen, "0 boards, link removed");
}

// A folder others may write to could hand a station any device as a board:
// nothing is registered there, and nothing is read from it.
TEST(BoardRegistry, RefusesAFolderOthersMayWrite)
{
    TFixtureTree tree;
    const Text folder = tree.Dir("shared/boards");
    ::chmod(folder.c_str(), 0777);
    const TFakeBoard pty;
    const TBoardRegistration registration(folder, pty.DevicePath());
    EXPECT_EQ(registration.Problem(), folder + " is not this user's alone");
    tree.Link(pty.DevicePath(), "shared/boards/" + std::to_string(::getpid()) + "-9");
    EXPECT_EQ(RegisteredBoards(folder).size(), 0u);
}
