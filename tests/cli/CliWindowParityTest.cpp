#include "CliFixture.h"
#include "app/TMainForm.h"
#include "support/TRecordedBoxes.h"
#include "support/qt/TestApplication.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Find Files and Build Data in the window, on the same tree.
struct TWindowResult {
    Text Lines;
    Text Image;
    std::vector<TRecordedBoxes::TBox> Boxes;
};

TWindowResult RunWindow(const Text& root)
{
    TestApplication();
    TRecordedBoxes boxes;
    TMainForm form;
    form.Root->setText(QFile::decodeName(QByteArray::fromStdString(root)));
    form.Button1->click();
    form.Button2->click();
    TWindowResult result;
    for (int i = 0; i < form.DisplayList->count(); ++i)
        result.Lines += QFile::encodeName(form.DisplayList->item(i)->text()).toStdString() + "\n";
    if (form.FileData)
        result.Image = Bytes(*form.FileData);
    result.Boxes = boxes.Boxes;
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
    ASSERT_TRUE(window.Boxes.empty());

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
            + BudgetText(window.Image.size(), 32768));
    EXPECT_EQ(build.Err, SiteUnreachableNote);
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
