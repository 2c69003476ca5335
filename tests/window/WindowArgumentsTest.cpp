#include "window/WindowArguments.h"
#include "support/TRecordingView.h"

#include <gtest/gtest.h>
#include <sstream>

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
};

} // namespace

TEST(WindowArguments, WebOpensTheWindowInWebModeAndTheViewTakesItsOwn)
{
    for (const TArgumentsCase& c : ArgumentsCases) {
        std::vector<const char*> argv = { "tavosend" };
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args.back());
        std::ostringstream out;
        std::ostringstream err;
        const TWindowArguments arguments
            = ReadWindowArguments(static_cast<int>(argv.size()), argv.data(), out, err, View);
        EXPECT_EQ(arguments.Status, c.Status);
        EXPECT_EQ(arguments.Options.Web, c.Web);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str().rfind(c.Err, 0), 0u) << err.str();
        if (c.Err.empty()) {
            EXPECT_EQ(err.str(), "");
        }
    }
}

TEST(WindowArguments, HelpNamesWebAndTheViewsOptions)
{
    const char* argv[] = { "tavosend", "--help" };
    std::ostringstream out, err;
    EXPECT_EQ(ReadWindowArguments(2, argv, out, err, View).Status, 0);
    const Text help = out.str();
    EXPECT_EQ(help.rfind("Usage: tavosend [--help] [--version] [--web] [Toolkit options]\n", 0), 0u)
        << help;
    EXPECT_NE(help.find("  --web "), Text::npos);
    EXPECT_NE(help.find("\nThe toolkit takes -style NAME.\n"), Text::npos);

    std::ostringstream bare;
    EXPECT_EQ(ReadWindowArguments(2, argv, bare, err).Status, 0);
    EXPECT_EQ(bare.str().rfind("Usage: tavosend [--help] [--version] [--web]\n", 0), 0u);
}

// Web mode: the caption says so and Build makes the browser's image.
TEST(WindowArguments, WebModeCaption)
{
    TRecordingView view;
    TMainForm form(view, TWindowOptions { .Web = true });
    EXPECT_EQ(view.Caption, "Tavo Send (--web)");
    EXPECT_TRUE(form.Web());
}
