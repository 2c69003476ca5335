#include "CliFixture.h"
#include "support/TRecordingView.h"

namespace {

// Find Files and Build Data in the window, on the same tree.
struct TWindowResult {
    Text Lines;
    Text Image;
    std::vector<TRecordedBoxes::TBox> Boxes;
};

TWindowResult RunWindow(const Text& root, const TWindowOptions& options = {})
{
    TRecordedWindow window(options);
    window.Type(TField::Root, root);
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    TWindowResult result;
    for (const Text& line : window.View.LineTexts())
        result.Lines += line + "\n";
    if (window.Form.FileData)
        result.Image = Bytes(*window.Form.FileData);
    result.Boxes = window.View.Boxes;
    return result;
}

// Scripts and the window must never disagree on what a tree becomes.
TEST(TavoAndWindow, ScanAndBuildGiveTheWindowsLinesAndBytes)
{
    TFixtureTree tree;
    WriteSite(tree);
    tree.File("site/404.html", "<p>first 404</p>"); // the later one in the subfolder wins
    tree.File("site/.git/index.htm", "hidden");
    tree.File("site/caf\xC3\xA9.htm", "utf-8 name");
    const TWindowResult window = RunWindow(tree.Path("site"));
    ASSERT_FALSE(window.Image.empty());
    // The file no slot reaches: the window warns in the words tavo uses.
    ASSERT_EQ(window.Boxes.size(), 1u);
    EXPECT_EQ(window.Boxes[0].Kind, TRecordedBoxes::TKind::Warning);
    EXPECT_EQ("tavo: " + window.Boxes[0].Detail + "\n", SiteUnreachableNote);

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site") });
    EXPECT_EQ(scan.Status, 0) << scan.Err;
    EXPECT_EQ(scan.Out, window.Lines);

    const Text output = tree.Path("site.dat");
    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    EXPECT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(ReadFile(output), window.Image);
    EXPECT_EQ(build.Out,
        "files=9 bytes=" + std::to_string(window.Image.size())
            + " 404=/errors/404.html collisions=69:/ab.htm,/ba.htm\n"
            + "image 1,854 bytes = 6 % of 32,768; a load writes 59 pages, 1.6 s\n");
    // The window's slots stay byte for byte; the note says what a browser misses.
    EXPECT_EQ(build.Err,
        SiteUnreachableNote
            + "tavo: a browser asks for /caf%C3%A9.htm, which no slot answers; --web reaches it\n");
}

// Started with --web, the window builds what tavo build --web does.
TEST(TavoAndWindow, WebWindowBuildsTavosWebImage)
{
    TFixtureTree tree;
    WriteSite(tree);
    const TWindowResult window = RunWindow(tree.Path("site"), TWindowOptions { .Web = true });
    ASSERT_FALSE(window.Image.empty());
    const Text output = tree.Path("site.dat");
    const TRunResult build = RunTavoHere({ "build", "--web", tree.Path("site"), "-o", output });
    EXPECT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(ReadFile(output), window.Image);
    EXPECT_NE(RunWindow(tree.Path("site")).Image, window.Image);
}

// A folder that is not there: the window's box says what tavo scan says.
TEST(TavoAndWindow, MissingFolderSaysWhatTavoScanSays)
{
    TFixtureTree tree;
    const TWindowResult window = RunWindow(tree.Path("sitee"));
    ASSERT_EQ(window.Boxes.size(), 1u);
    EXPECT_EQ(window.Boxes[0].Kind, TRecordedBoxes::TKind::Error);
    const TRunResult scan = RunTavoHere({ "scan", tree.Path("sitee") });
    EXPECT_EQ(scan.Status, 1);
    const Text detail = window.Boxes[0].Detail.empty() ? "" : window.Boxes[0].Detail + "\n";
    EXPECT_EQ(scan.Err, window.Boxes[0].Message + "\n" + detail);
    EXPECT_TRUE(window.Lines.empty());
}

// Where the window refuses a build, the program says the same and writes nothing.
TEST(TavoAndWindow, RefusedBuildSaysWhatTheWindowSays)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    tree.File("site/big.gif", Text(70000, 'x'));
    const TWindowResult window = RunWindow(tree.Path("site"));
    EXPECT_TRUE(window.Image.empty());
    ASSERT_EQ(window.Boxes.size(), 1u);
    EXPECT_EQ(window.Boxes[0].Kind, TRecordedBoxes::TKind::Error);

    const Text output = tree.Path("site.dat");
    const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    EXPECT_EQ(build.Status, 1);
    // Both say how much is over and what is big below the message: the gif's
    // entry is 4 + 95 + 5 + 9 + 70000 bytes, the image 512 + 70113 + 110.
    EXPECT_EQ(window.Boxes[0].Message,
        "Error: File data exceeds 65536 bytes\nThe image takes 70,735 bytes, 5,199 over 65,536; "
        "largest: /big.gif 70,113, /a.htm 110");
    EXPECT_EQ(build.Err, window.Boxes[0].Message + "\n");
    EXPECT_EQ(build.Out, "");
    EXPECT_EQ(::access(output.c_str(), F_OK), -1);
}

} // namespace
