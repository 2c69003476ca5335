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

// The fixed window cuts long names: the folder, the port and each list line
// show their whole text as a tooltip, and follow every change.
TEST(TMainFormFindFiles, FieldsAndLinesShowTheirWholeTextAsTooltip)
{
    TestApplication();
    TFixtureTree tree;
    const Text longName
        = "a-rather-long-folder-name/with-a-page-whose-name-is-longer-than-the-list.html";
    tree.File(longName);
    tree.File("b.gif");
    TMainForm form;
    EXPECT_EQ(form.Root->toolTip(), "/tmp/html");
    EXPECT_EQ(form.Port->toolTip(), "Com2");

    const QString root = QString::fromStdString(tree.Root());
    form.Root->setText(root);
    EXPECT_EQ(form.Root->toolTip(), root);
    form.Port->setCurrentText("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    EXPECT_EQ(
        form.Port->toolTip(), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    form.Port->setCurrentIndex(2);
    EXPECT_EQ(form.Port->toolTip(), "Com3");

    form.Button1->click();
    ASSERT_EQ(form.DisplayList->count(), 2);
    EXPECT_EQ(form.DisplayList->item(0)->toolTip(),
        "CA:/a-rather-long-folder-name/with-a-page-whose-name-is-longer-than-the-list.html");
    EXPECT_EQ(form.DisplayList->item(1)->toolTip(), "F5:/b.gif");
}

// Ordinary names, UTF-8 ones too, show as they are; a control byte, a
// character that makes a name read as another ("/lmth.exe" shown as
// "exe.html") and bytes that are not UTF-8 show as \xNN.
TEST(TMainFormFindFiles, ShowsNamesThatCouldMisleadEscaped)
{
    TestApplication();
    TFixtureTree tree;
    tree.File("a.htm");
    tree.File("a\xE2\x80\x8B.htm");
    tree.File("b\x1B[2J.htm");
    tree.File("caf\xC3\xA9.htm");
    tree.File("caf\xE9.htm");
    tree.File("\xE2\x80\xAElmth.exe");
    TMainForm form;
    form.Root->setText(QString::fromStdString(tree.Root()));
    form.Button1->click();
    EXPECT_EQ(Lines(form),
        QStringList({ "07:/a.htm", "F4:/a\\xE2\\x80\\x8B.htm", "FA:/b\\x1B[2J.htm",
            QString::fromUtf8("3C:/caf\xC3\xA9.htm"), "B9:/caf\\xE9.htm",
            "64:/\\xE2\\x80\\xAElmth.exe" }));
    ASSERT_EQ(form.FileList->size(), 6u);
    EXPECT_EQ(form.FileList->at(4)->WebName, "/caf\xE9.htm");
    EXPECT_EQ(form.FileList->at(5)->WebName, "/\xE2\x80\xAElmth.exe");
    EXPECT_EQ(form.DisplayList->item(5)->toolTip(), "64:/\\xE2\\x80\\xAElmth.exe");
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
