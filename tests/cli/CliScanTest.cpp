#include "CliFixture.h"
#include "support/TDeepFolder.h"

#include <unistd.h>

namespace {

// A site from an unpacked archive: its links must not publish what lies
// outside it, nor what its dot-folders hide.
TEST(TavoScan, FollowsOnlyLinksToFilesInsideTheSite)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    tree.File("site/.git/config", "hidden");
    tree.File("site/sub/page.htm", "page");
    tree.File("secret.txt", "secret");
    tree.Link(tree.Path("site/index.html"), "site/index.htm");
    tree.Link("../secret.txt", "site/logo.gif");
    tree.Link(".git/config", "site/config.txt");
    tree.Link("sub", "site/again"); // its files are listed under their own name
    tree.Link(tree.Root(), "site/up");

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site") });
    EXPECT_EQ(scan.Status, 0) << scan.Err;
    EXPECT_EQ(scan.Out, "BE:/index.htm\n2A:/index.html\nBC:/sub/page.htm\n");
    EXPECT_EQ(scan.Err,
        "tavo: skipped link " + tree.Path("site/config.txt")
            + ": it leads into a folder the scan skips\n" + "tavo: skipped link "
            + tree.Path("site/logo.gif") + ": it leads outside the site\n" + "tavo: skipped link "
            + tree.Path("site/up") + ": it leads outside the site\n");

    const TRunResult build
        = RunTavoHere({ "build", tree.Path("site"), "-o", tree.Path("site.dat") });
    EXPECT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(build.Err, scan.Err);
    EXPECT_EQ(build.Out.rfind("files=3 ", 0), 0u) << build.Out;
}

// A folder deeper than PATH_MAX cannot be opened by its path: named, and
// the site is not written with it missing.
TEST(TavoScan, AFolderItCannotReadFailsTheCommand)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    TDeepFolder deep(tree.Dir("site/deep"));

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site") });
    EXPECT_EQ(scan.Status, 1);
    EXPECT_EQ(scan.Out, "2A:/index.html\n") << "what could be read is listed";
    const Text note = "tavo: cannot read folder " + tree.Path("site/deep/");
    EXPECT_EQ(scan.Err.rfind(note, 0), 0u) << scan.Err;
    EXPECT_NE(scan.Err.find(": its path is longer than the system allows\n"), Text::npos);
    EXPECT_EQ(scan.Err.find('\n'), scan.Err.size() - 1) << "one line";

    const Text output = tree.Path("site.dat");
    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    EXPECT_EQ(build.Status, 1);
    EXPECT_EQ(build.Out, "");
    EXPECT_EQ(
        build.Err, scan.Err + "Error: Nothing written: a folder of the site could not be read\n");
    EXPECT_NE(::access(output.c_str(), F_OK), 0) << "no image written";

    const TRunResult send
        = RunTavoHere({ "send", tree.Path("site"), "--port", tree.Path("no-tty") });
    EXPECT_EQ(send.Status, 1);
    EXPECT_EQ(send.Err, build.Err) << "refused before the port is opened";
}

// One record per line whatever the names hold, no control byte reaches the
// terminal and no name reads as another; ordinary names, UTF-8 ones too,
// stay as the window lists them.
TEST(TavoScan, QuotesNamesThatAreNotPlainText)
{
    TFixtureTree tree;
    tree.File("site/a\n2A:/b.htm");
    tree.File("site/c\x1B[2J.htm");
    tree.File("site/caf\xE9.htm");
    tree.File("site/d.htm ");
    tree.File("site/my page.htm");
    tree.File("site/\xC3\xA9t\xC3\xA9.htm");
    tree.File("site/q\"\\.htm");
    tree.File("site/a\xE2\x80\x8B.htm");
    tree.File("site/\xE2\x80\xAElmth.exe");

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site") });
    EXPECT_EQ(scan.Status, 0) << scan.Err;
    TFileList list;
    ScanTree(tree.Path("site"), list);
    ASSERT_EQ(list.size(), 9u);
    Text expected;
    const Text shown[] = {
        "\"/a\\x0A2A:/b.htm\"",
        "\"/a\\xE2\\x80\\x8B.htm\"",
        "\"/c\\x1B[2J.htm\"",
        "\"/caf\\xE9.htm\"",
        "\"/d.htm \"",
        "/my page.htm",
        "/q\"/.htm", // "\\" is a separator in web names
        "/\xC3\xA9t\xC3\xA9.htm",
        "\"/\\xE2\\x80\\xAElmth.exe\"",
    };
    for (size_t i = 0; i < list.size(); ++i)
        expected += DisplayLine(*list[i]).substr(0, 3) + shown[i] + "\n";
    EXPECT_EQ(scan.Out, expected);
}

// A tree where many files share slots does not flood the terminal: a few
// notes of a kind, then how many more; -v lists them all.
TEST(TavoScan, ManyNotesOfAKindArePrintedAsAFewAndACount)
{
    TFixtureTree tree;
    for (const char* pair : { "ab", "cd", "ef", "gh", "ij", "kl", "mn", "op" }) {
        const Text name(pair);
        tree.File("site/" + name + ".htm", "x");
        tree.File("site/" + Text { name[1], name[0] } + ".htm", "y");
    }
    const TRunResult few = RunTavoHere({ "scan", tree.Path("site") });
    EXPECT_EQ(few.Status, 0);
    const std::vector<Text> lines = Lines(few.Err);
    ASSERT_EQ(lines.size(), 6u) << few.Err;
    EXPECT_EQ(lines[0].rfind("tavo: /ab.htm is unreachable: /ba.htm takes slot", 0), 0u);
    EXPECT_NE(lines[4].find("(rename it "), Text::npos) << lines[4];
    EXPECT_EQ(lines[5], "tavo: and 3 more (-v lists them)");

    const TRunResult all = RunTavoHere({ "scan", tree.Path("site"), "-v" });
    ASSERT_EQ(Lines(all.Err).size(), 8u) << all.Err;
    EXPECT_NE(Lines(all.Err)[7].find("(rename it "), Text::npos) << all.Err;
}

} // namespace
