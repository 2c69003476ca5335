#include "framework/BoardRegistry.h"
#include "framework/Paths.h"
#include "support/TFixtureTree.h"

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
    std::optional<TBoardRegistration> first(std::in_place, folder, "/dev/pts/41");
    const TBoardRegistration second(folder, "/dev/null");
    const Text killed = tree.Link("/dev/null", "tavo/boards/" + std::to_string(DeadPid()) + "-0");
    tree.File("tavo/boards/notes.txt");

    auto boards = RegisteredBoards(folder);
    // The first leads to no device: a link to nothing is a killed board's too.
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Device, "/dev/null");
    EXPECT_EQ(boards[0].Pid, ::getpid());
    EXPECT_EQ(LinkTarget(boards[0].Entry), "/dev/null");
    EXPECT_FALSE(LinkTarget(killed));

    first.reset();
    struct stat st { };
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(RegisteredBoards(tree.Path("nowhere")).size(), 0u);
}

// A folder others may write to could hand a station any device as a board:
// nothing is registered there, and nothing is read from it.
TEST(BoardRegistry, RefusesAFolderOthersMayWrite)
{
    TFixtureTree tree;
    const Text folder = tree.Dir("shared/boards");
    ::chmod(folder.c_str(), 0777);
    const TBoardRegistration registration(folder, "/dev/null");
    EXPECT_EQ(registration.Problem(), folder + " is not this user's alone");
    tree.Link("/dev/null", "shared/boards/" + std::to_string(::getpid()) + "-9");
    EXPECT_EQ(RegisteredBoards(folder).size(), 0u);
}
