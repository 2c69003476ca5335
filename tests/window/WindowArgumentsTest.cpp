#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"
#include "support/TSearchPath.h"
#include "support/WindowArgumentsRun.h"

#include <gtest/gtest.h>

namespace {

struct TArgumentsCase {
    std::vector<const char*> Args;
    std::optional<int> Status; // none: the window opens
    bool Web;
    Text Err;
};

// A view with one option of its own, as Qt has many and Win32 none.
const TViewOptions View { { { "style", true } }, "Toolkit", "The toolkit takes -style NAME." };

const TArgumentsCase ArgumentsCases[] = {
    { {}, std::nullopt, false, "" },
    { { "--web" }, std::nullopt, true, "" },
    { { "-style", "fusion", "--web", "-style=x" }, std::nullopt, true, "" },
    { { "--web", "--webb" }, 2, true,
        "tavosend: unknown option \"--webb\"\nRun with --help for more information.\n" },
    { { "-platform", "offscreen" }, 2, false, "tavosend: unknown option \"-platform\"\n" },
    { { "site", "--web" }, 2, false, "tavosend: unexpected argument \"site\"\n" },
    { { "--minify" }, 2, false, "tavosend: --minify needs --web\n" },
};

} // namespace

TEST(WindowArguments, WebOpensTheWindowInWebModeAndTheViewTakesItsOwn)
{
    for (const TArgumentsCase& c : ArgumentsCases) {
        SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args.back());
        const TArgumentsRun run = RunWindowArguments(c.Args, View);
        EXPECT_EQ(run.Result.Status, c.Status);
        EXPECT_EQ(run.Result.Options.Web, c.Web);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind(c.Err, 0), 0u) << run.Err;
        if (c.Err.empty()) {
            EXPECT_EQ(run.Err, "");
        }
    }
}

// Without the minify program the window does not open, and one line in
// the mistakes' own form says what is missing.
TEST(WindowArguments, MinifyWithoutTheProgramSaysWhatIsMissing)
{
    TFixtureTree tree;
    const TSearchPath none(tree.Dir("empty"));
    const TArgumentsRun run = RunWindowArguments({ "--web", "--minify" }, View);
    EXPECT_EQ(run.Result.Status, 1);
    EXPECT_EQ(run.Err.rfind("tavosend: --minify needs ", 0), 0u) << run.Err;
    EXPECT_EQ(run.Err.find("Error"), Text::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
}

TEST(WindowArguments, HelpNamesWebAndTheViewsOptions)
{
    const TArgumentsRun run = RunWindowArguments({ "--help" }, View);
    EXPECT_EQ(run.Result.Status, 0);
    const Text& help = run.Out;
    EXPECT_EQ(help.rfind(
                  "Usage: tavosend [--help] [--version] [--web [--minify]] [Toolkit options]\n", 0),
        0u)
        << help;
    EXPECT_NE(help.find("  --web "), Text::npos);
    EXPECT_NE(help.find("\nThe toolkit takes -style NAME.\n"), Text::npos);

    const TArgumentsRun bare = RunWindowArguments({ "--help" });
    EXPECT_EQ(bare.Result.Status, 0);
    EXPECT_EQ(bare.Out.rfind("Usage: tavosend [--help] [--version] [--web [--minify]]\n", 0), 0u);
    // Windows programs are asked with -? and /?; the same help answers.
    for (const char* asked : { "-h", "-?", "/?" }) {
        const TArgumentsRun other = RunWindowArguments({ "--web", asked });
        EXPECT_EQ(other.Result.Status, 0) << asked;
        EXPECT_EQ(other.Out, bare.Out) << asked;
    }
    // Neither system's help speaks of the other's folders.
    EXPECT_EQ(bare.Out.find("/dev"), Text::npos) << bare.Out;
    EXPECT_EQ(bare.Out.find("$XDG"), Text::npos) << bare.Out;
}

// Web mode: the caption says so and Build makes the browser's image.
TEST(WindowArguments, WebModeCaption)
{
    TRecordingView view;
    TMainForm form(view, TWindowOptions { .Web = true });
    EXPECT_EQ(view.Caption, "Tavo Send (--web)");
    EXPECT_TRUE(form.Web());
}
