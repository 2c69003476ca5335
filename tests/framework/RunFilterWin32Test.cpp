#include "framework/RunFilter.h"
#include "framework/WideTextWin32.h"
#include "support/TFixtureTree.h"
#include "support/TSearchPath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <windows.h>

namespace {

Text SystemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    return Narrow(std::wstring(folder, n));
}

// A program is run from PATH only: not from the system's folder nor the
// working one, which CreateProcessW would try first.
TEST(RunFilterWin32, RunsOnlyWhatPathNames)
{
    TFixtureTree tree;
    {
        const TSearchPath none(tree.Dir("empty"));
        EXPECT_EQ(RunFilter({ "cmd.exe", "/c", "exit" }, {}).StartError, ENOENT);
    }
    const TSearchPath system(SystemFolder());
    const TFilterRun run = RunFilter({ "cmd.exe", "/c", "exit", "3" }, {});
    EXPECT_EQ(run.StartError, 0);
    EXPECT_EQ(run.Status, 3);
}

} // namespace
