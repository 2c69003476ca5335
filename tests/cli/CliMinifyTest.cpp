#include "CliFixture.h"
#include "support/JsonParse.h"
#include "support/RunTavoHere.h"
#include "support/TSearchPath.h"

#include <fstream>

namespace {

Text Utf8(const std::u32string& text)
{
    return Text(text.begin(), text.end()); // ASCII here
}

void WriteCommentedSite(TFixtureTree& tree)
{
    tree.File("site/index.html",
        "<!doctype html>\n<html>\n  <!-- the page -->\n  <head>\n    <script src=\"/app.js\">"
        "</script>\n  </head>\n  <body>\n    <p>  Hello  </p>\n  </body>\n</html>\n");
    tree.File("site/app.js",
        "// Says hello, slowly and with many words of comment around it.\n"
        "function   greet ( name ) {\n    // the greeting\n    return 'Hello ' + name ;\n}\n"
        "console.log( greet( 'board' ) );\n");
    tree.File("site/broken.js", "let a = ;\n");
}

const Text RefusedNote = "tavo: the minifier refused /broken.js (cannot minify stdin: unexpected "
                         "; in expression on line 1 and column 9); it is stored as it is\n";

// The report shows what minifying saved beside what gzip saved, a file the
// minifier refuses is named once and stored as it is, and so says --json.
TEST(TavoMinify, BuildReportsWhatMinifyingSavedAndNamesARefusedFile)
{
    TFixtureTree tree;
    WriteCommentedSite(tree);
    const Text plain = tree.Path("plain.dat");
    const Text small = tree.Path("small.dat");
    ASSERT_EQ(RunTavoHere({ "build", tree.Path("site"), "-o", plain, "--web" }).Status, 0);
    const TRunResult build
        = RunTavoHere({ "build", tree.Path("site"), "-o", small, "--web", "--minify", "--report" });
    ASSERT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(build.Err, RefusedNote);
    EXPECT_LT(ReadFile(small).size(), ReadFile(plain).size());

    const std::vector<Text> lines = Lines(build.Out);
    ASSERT_EQ(lines.size(), 7u) << build.Out; // two lines, the head, three files and "/"
    using TWords = std::vector<Text>;
    EXPECT_EQ(Words(lines[2]),
        (TWords {
            "NAME", "SLOT", "TYPE", "STORED", "MINIFIED", "SAVED", "PAGES", "SECONDS", "NOTE" }));
    for (size_t row = 3; row < 6; ++row) {
        const TWords cells = Words(lines[row]);
        ASSERT_EQ(cells.size(), 8u) << lines[row];
        EXPECT_EQ(cells[4] == "0", cells[0] == "/broken.js") << lines[row];
    }

    const TRunResult json = RunTavoHere(
        { "build", tree.Path("site"), "-o", small, "--web", "--minify", "--json", "-q" });
    ASSERT_EQ(json.Status, 0) << json.Err;
    const auto image = ParseJson(Lines(json.Out).at(0));
    ASSERT_TRUE(image);
    const TJsonValue& refused = image->Members.at("minify_refused");
    ASSERT_EQ(refused.Items.size(), 1u);
    EXPECT_EQ(Utf8(refused.Items[0].Members.at("name").String), "/broken.js");
}

// Without the program nothing is built, nor sent, nor served: one line says
// where it comes from.
TEST(TavoMinify, AMissingProgramStopsBeforeBuilding)
{
    TFixtureTree tree;
    WriteCommentedSite(tree);
    const Text site = tree.Path("site");
    const std::vector<std::vector<Text>> commands = {
        { "build", site, "-o", tree.Path("site.dat"), "--web", "--minify" },
        { "send", site, "--port", tree.Path("no-port"), "--web", "--minify" },
        { "preview", site, "--http", "0", "--web", "--minify" },
        { "station", site, "--count", "1", "--web", "--minify" },
    };
    const TSearchPath none(tree.Dir("bin"));
    for (const std::vector<Text>& command : commands) {
        const TRunResult run = RunTavoHere(command);
        EXPECT_EQ(run.Status, 1) << command[0];
        EXPECT_EQ(run.Out, "") << command[0];
        EXPECT_EQ(run.Err,
            "Error: --minify needs the minify program: install the minify package (apt install "
            "minify)\n")
            << command[0];
    }
    EXPECT_FALSE(std::ifstream(tree.Path("site.dat")).good());
}

} // namespace
