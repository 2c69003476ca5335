#include "CliFixture.h"
#include "image/SiteImage.h"
#include "support/Repeated.h"
#include "support/RunTavoHere.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// --web builds what the core builds with it, leaves junk out (named with
// -v), and the table says what each file became.
TEST(TavoWeb, BuildReportsWhatEachFileBecame)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<p>home</p>");
    tree.File("site/about/index.html", "<p>about</p>");
    tree.File("site/style.css", Repeated("p { color: green; margin: 0 auto; }\n", 40));
    tree.File("site/index.html~", "old");
    tree.File("site/notes.bak", "mine");
    const Text output = tree.Path("site.dat");

    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--web",
        "--exclude", "*.bak", "--report", "-v" });
    ASSERT_EQ(build.Status, 0) << build.Err;
    TBuildOptions options;
    options.Web = true;
    options.Exclude = { "*.bak" };
    const Text image = Bytes(*BuildSite(tree.Path("site"), nullptr, {}, options).Image.Data);
    EXPECT_TRUE(ReadFile(output) == image);
    EXPECT_EQ(build.Err,
        "tavo: left out 2 files by exclude rules\n"
        "tavo: left out /index.html~\n"
        "tavo: left out /notes.bak\n");

    const std::vector<Text> lines = Lines(build.Out);
    ASSERT_EQ(lines.size(), 10u) << build.Out;
    EXPECT_EQ(
        lines[0], "files=3 bytes=" + std::to_string(image.size()) + " 404=none collisions=none");
    EXPECT_EQ(lines[1], "image 957 bytes = 3 % of 32,768; a load writes 31 pages, 0.9 s");
    using TWords = std::vector<Text>;
    EXPECT_EQ(Words(lines[2]),
        (TWords { "NAME", "SLOT", "TYPE", "STORED", "SAVED", "PAGES", "SECONDS", "NOTE" }));
    // Slots in hex; a page of 12 bytes: 4 + 95 + 2 + 9 + 12 bytes, stored raw,
    // 4 pages of 26.08 ms on the line.
    EXPECT_EQ(Words(lines[3]),
        (TWords { "/about/index.html", "74", "text/html", "122", "0", "4", "0.10" }));
    EXPECT_EQ(
        Words(lines[4]), (TWords { "/index.html", "2A", "text/html", "121", "0", "4", "0.10" }));
    const TWords css = Words(lines[5]);
    ASSERT_EQ(css.size(), 7u);
    EXPECT_EQ(TWords(css.begin(), css.begin() + 3), (TWords { "/style.css", "D7", "text/css" }));
    EXPECT_NE(css[4], "0") << "gzip saved bytes";
    EXPECT_EQ(Words(lines[6]),
        (TWords { "/about/", "79", "0", "0", "0", "0.00", "index:", "/about/index.html" }));
    EXPECT_EQ(
        Words(lines[7]), (TWords { "/", "2F", "0", "0", "0", "0.00", "index:", "/index.html" }));
    EXPECT_EQ(Words(lines[8]), (TWords { "/index.html~", "left", "out" }));
    EXPECT_EQ(Words(lines[9]), (TWords { "/notes.bak", "left", "out" }));
}

// Columns line up on a terminal: a name beyond ASCII is padded by the
// columns it takes, not by its bytes.
TEST(TavoWeb, ReportColumnsLineUpForNamesBeyondAscii)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    tree.File("site/caf\xC3\xA9.htm", "b");
    tree.File("site/\xE6\x97\xA5.htm", "c");
    const TRunResult build
        = RunTavoHere({ "build", tree.Path("site"), "-o", tree.Path("x.dat"), "--report" });
    ASSERT_EQ(build.Status, 0) << build.Err;
    const std::vector<Text> lines = Lines(build.Out);
    ASSERT_EQ(lines.size(), 6u) << build.Out;
    // Slots stand right-aligned under SLOT: each ends where it ends.
    const size_t slotEnd = lines[2].find("SLOT") + 4;
    // The columns each name takes on a terminal.
    const std::vector<std::pair<Text, size_t>> names
        = { { "/a.htm", 6 }, { "/caf\xC3\xA9.htm", 9 }, { "/\xE6\x97\xA5.htm", 7 } };
    for (size_t row = 3; row < 6; ++row) {
        const Text& line = lines[row];
        const auto name = std::find_if(names.begin(), names.end(),
            [&](const auto& n) { return line.starts_with(n.first + " "); });
        ASSERT_NE(name, names.end()) << line;
        const size_t end = line.find(' ', line.find_first_not_of(' ', name->first.size()));
        EXPECT_EQ(name->second + (end - name->first.size()), slotEnd) << line;
    }
}

// Every command that scans names a file no slot reaches and a rename that
// reaches it; --strict writes nothing then.
TEST(TavoWeb, UnreachableFilesAreNamedAndStrictRefusesThem)
{
    TFixtureTree tree;
    tree.File("site/img/led.gif", "GIF89a");
    tree.File("site/img/photo.jpg", "jpeg");
    const Text note = "tavo: /img/led.gif is unreachable: /img/photo.jpg takes slot 34 "
                      "(rename it led1.gif \u2192 slot 65)\n";
    const Text output = tree.Path("site.dat");
    const struct {
        std::vector<Text> Args;
        int Status;
        Text Err;
    } cases[] = {
        { { "scan", tree.Path("site") }, 0, note },
        { { "build", tree.Path("site"), "-o", output }, 0, note },
        { { "build", tree.Path("site"), "-o", output, "--strict" }, 1,
            note + "Error: Nothing written: 1 file is unreachable (--strict)\n" },
        { { "send", tree.Path("site"), "--port", tree.Path("no-tty"), "--strict" }, 1,
            note + "Error: Nothing written: 1 file is unreachable (--strict)\n" },
    };
    for (const auto& c : cases) {
        ::unlink(output.c_str());
        const TRunResult run = RunTavoHere(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args[0];
        EXPECT_EQ(run.Err, c.Err) << c.Args[0];
        if (c.Status != 0) {
            EXPECT_NE(::access(output.c_str(), F_OK), 0) << "nothing written";
        }
    }
}

// The image against the EEPROM: a budget line, or an error whose second line
// says how much is over and what is big.
TEST(TavoWeb, BuildHoldsTheImageAgainstTheEeprom)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "ab"); // the image: 512 + 4 + 105 + 2 = 623 bytes
    const Text output = tree.Path("site.dat");

    const TRunResult fits = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    EXPECT_EQ(fits.Status, 0);
    EXPECT_EQ(
        Lines(fits.Out).at(1), "image 623 bytes = 2 % of 32,768; a load writes 21 pages, 0.6 s");

    const TRunResult over
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--size", "512" });
    EXPECT_EQ(over.Status, 1);
    EXPECT_EQ(over.Out, "");
    EXPECT_EQ(over.Err,
        "Error: File data of 623 bytes does not fit a 512 byte EEPROM\n"
        "The image takes 623 bytes, 111 over 512; largest: /a.htm 111\n");

    // A load of 21 pages takes 0.1 s + 21 * 26.08 ms = 0.648 s: a budget of
    // seconds holds it as --size holds bytes.
    EXPECT_EQ(
        RunTavoHere({ "build", tree.Path("site"), "-o", output, "--max-seconds", "0.65" }).Status,
        0);
    std::remove(output.c_str());
    const TRunResult slow
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--max-seconds", "0.6" });
    EXPECT_EQ(slow.Status, 1);
    EXPECT_EQ(
        slow.Err, "Error: A load of this image takes 0.65 s (21 pages), over --max-seconds 0.6\n");
    EXPECT_FALSE(std::ifstream(output).good());

    // Sizes as users type them.
    for (const Text size : { "32k", "32K", "32KiB", "0x8000" }) {
        const TRunResult typed
            = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--size", size });
        EXPECT_EQ(typed.Status, 0) << size << typed.Err;
        EXPECT_EQ(Lines(typed.Out).at(1),
            "image 623 bytes = 2 % of 32,768; a load writes 21 pages, 0.6 s")
            << size;
    }

    // Without --size the default only measures: the image is written.
    tree.File("site/big.gif", Text(40000, 'x'));
    const TRunResult big = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    EXPECT_EQ(big.Status, 0) << big.Err;
    EXPECT_NE(big.Err.find("does not fit a 32,768-byte EEPROM"), Text::npos) << big.Err;
    EXPECT_GT(ReadFile(output).size(), 40000u);

    // Larger than any image: still said against the size given.
    tree.File("site/big2.gif", Text(30000, 'y'));
    const TRunResult huge
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--size", "16384" });
    EXPECT_EQ(huge.Status, 1);
    EXPECT_EQ(
        huge.Err.rfind("Error: File data of 70849 bytes does not fit a 16384 byte EEPROM\n"
                       "The image takes 70,849 bytes, 54,465 over 16,384; largest: /big.gif 40,113",
            0),
        0u)
        << huge.Err;
}

// Without --web the board's types stay, and the files a browser refuses
// under "unknown" are named once; --exclude works without --web too.
TEST(TavoWeb, WithoutWebTheRefusedTypesAreNamed)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<p>home</p>");
    tree.File("site/logo.svg", "<svg/>");
    tree.File("site/style.css", "p{}");
    tree.File("site/photo.png", "png");
    tree.File("site/drafts/a.html", "draft");

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site"), "--exclude", "drafts/" });
    EXPECT_EQ(scan.Status, 0);
    EXPECT_EQ(scan.Out, "2A:/index.html\n5E:/logo.svg\nCC:/photo.png\nD7:/style.css\n");
    EXPECT_EQ(scan.Err,
        "tavo: browsers refuse 2 files served as type \"unknown\": /logo.svg, /style.css; "
        "--web serves each with its type\n"
        "tavo: left out 1 file by exclude rules\n");

    const TRunResult web = RunTavoHere({ "scan", tree.Path("site"), "--web" });
    EXPECT_EQ(web.Err, "");
}

TEST(TavoWeb, GzipHtmlNeedsWeb)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<p>home</p>");
    const TRunResult run
        = RunTavoHere({ "build", tree.Path("site"), "-o", tree.Path("site.dat"), "--gzip-html" });
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--gzip-html requires --web"), Text::npos) << run.Err;
}

} // namespace
