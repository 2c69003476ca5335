#include "app/TMainForm.h"
#include "support/TFixtureTree.h"
#include "support/TRecordedBoxes.h"
#include "support/qt/TestApplication.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList Lines(const TMainForm& form)
{
    QStringList lines;
    for (int i = 0; i < form.DisplayList->count(); ++i)
        lines << form.DisplayList->item(i)->text();
    return lines;
}

} // namespace

TEST(TMainFormFindFiles, ListsTheTreeAndFreesTheOldRecords)
{
    TestApplication();
    TFixtureTree tree;
    tree.File("index.html", "<p>");
    tree.File("404.html");
    tree.File("img/a.gif");
    tree.File(".private/x.htm");

    TMainForm form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    form.Button1->click();
    const QStringList expected = { "AA:/404.html", "60:/img/a.gif", "2A:/index.html" };
    EXPECT_EQ(Lines(form), expected);
    form.Button1->click(); // each file once, again
    EXPECT_EQ(Lines(form), expected);

    form.Root->setText(QString::fromStdString(tree.Root() + "/"));
    form.Button1->click();
    EXPECT_EQ(Lines(form), expected);

    for (const std::string& root : { std::string(), tree.Path("missing") }) {
        form.Root->setText(QString::fromStdString(root));
        form.Button1->click();
        EXPECT_TRUE(Lines(form).isEmpty());
        EXPECT_TRUE(form.FileList->empty());
    }
}

TEST(TMainFormFindFiles, ShowsNamesThatAreNotUtf8)
{
    TestApplication();
    TFixtureTree tree;
    tree.File("caf\xE9.htm");
    TMainForm form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    form.Button1->click();
    ASSERT_EQ(form.DisplayList->count(), 1);
    EXPECT_TRUE(form.DisplayList->item(0)->text().startsWith("B9:/caf"));
    EXPECT_EQ(form.FileList->at(0)->WebName, "/caf\xE9.htm");
}

TEST(TMainFormBuildData, ImageOutlivesANewScanAndAFailedBuildLeavesNone)
{
    TestApplication();
    TRecordedBoxes boxes;
    TFixtureTree tree;
    tree.File("a.htm", "ab");
    TMainForm form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    form.Button1->click();
    form.Button2->click();
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(form.FileData->Size(), 623);

    // A new scan leaves the image alone.
    const Text gone = tree.File("b.htm", "x");
    form.Button1->click();
    EXPECT_EQ(form.FileData->Size(), 623);

    // The escaped exception reaches the standard error box with its "."; the
    // window stays usable and holds no broken image.
    tree.Remove("b.htm");
    form.Button2->click();
    using K = TRecordedBoxes::TKind;
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0],
        (TRecordedBoxes::TBox { K::StandardError, "Cannot open file " + gone + "." }));
    EXPECT_EQ(form.FileData, nullptr);

    form.Button1->click();
    form.Button2->click();
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(form.FileData->Size(), 623);

    // An empty list leaves no image, and sending then asks for a build.
    form.Root->setText("");
    form.Button1->click();
    form.Button2->click();
    EXPECT_EQ(form.FileData, nullptr);
    form.Button3->click();
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[1], (TRecordedBoxes::TBox { K::Error, "Error: Must build file data" }));
}

TEST(TMainFormBuildData, TooLargeImageIsRefusedInAnErrorBox)
{
    TestApplication();
    TRecordedBoxes boxes;
    TFixtureTree tree;
    tree.File("big.gif", std::string(70000, 'x'));
    TMainForm form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    form.Button1->click();
    form.Button2->click();
    EXPECT_EQ(form.FileData, nullptr);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0],
        (TRecordedBoxes::TBox { TRecordedBoxes::TKind::Error,
            "Error: File data exceeds 65536 bytes\n"
            // 512 + 4 + 95 + 5 + 9 + 70000 bytes.
            "The image takes 70,625 bytes, 5,089 over 65,536; largest: /big.gif 70,113" }));
}
