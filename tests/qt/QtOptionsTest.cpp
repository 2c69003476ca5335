#include "qt/QtOptions.h"
#include "support/WindowArgumentsRun.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TArgumentsCase {
    std::vector<const char*> Args;
    std::optional<int> Status; // none: the window opens
    Text OutStart;
    Text Err;
};

const TArgumentsCase ArgumentsCases[] = {
    { {}, std::nullopt, "", "" },
    { { "--help" }, 0, "Usage: tavosend [--help] [--version]", "" },
    { { "-h" }, 0, "Usage: tavosend", "" },
    { { "--version" }, 0, "tavosend " TAVO_VERSION "\n", "" },
    // Qt's own options, with their values, are Qt's business.
    { { "-platform", "offscreen", "-style=fusion", "--reverse" }, std::nullopt, "", "" },
    { { "-platform", "offscreen", "--version" }, 0, "tavosend ", "" },
    { { "--bogus" }, 2, "",
        "tavosend: unknown option \"--bogus\"\nRun with --help for more information.\n" },
    { { "-style", "fusion", "-x" }, 2, "", "tavosend: unknown option \"-x\"\n" },
    { { "site" }, 2, "", "tavosend: unexpected argument \"site\"\n" },
    // A name that would clear the terminal or read backwards is escaped.
    { { "\xE2\x80\xAElmth.exe" }, 2, "",
        "tavosend: unexpected argument \"\\xE2\\x80\\xAElmth.exe\"\n" },
    { { "--\x1B[2J" }, 2, "", "tavosend: unknown option \"--\\x1B[2J\"\n" },
};

} // namespace

TEST(QtOptions, HelpVersionAndMistakesBeforeTheWindow)
{
    for (const TArgumentsCase& c : ArgumentsCases) {
        SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args.back());
        const TArgumentsRun run = RunWindowArguments(c.Args, QtOptions());
        EXPECT_EQ(run.Result.Status, c.Status);
        EXPECT_EQ(run.Out.rfind(c.OutStart, 0), 0u) << run.Out;
        EXPECT_EQ(run.Err.rfind(c.Err, 0), 0u) << run.Err;
        if (c.Err.empty()) {
            EXPECT_EQ(run.Err, "");
        }
        if (c.OutStart.empty()) {
            EXPECT_EQ(run.Out, "");
        }
    }
}
