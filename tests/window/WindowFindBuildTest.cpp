#include "framework/Paths.h"
#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"
#include "window/WindowDesign.h"

#include <gtest/gtest.h>

namespace {

using K = TRecordedBoxes::TKind;
using TBox = TRecordedBoxes::TBox;
using TLines = std::vector<Text>;

} // namespace

TEST(WindowFindFiles, ListsTheTreeAndFreesTheOldRecords)
{
    TFixtureTree tree;
    tree.File("index.html", "<p>");
    tree.File("404.html");
    tree.File("img/a.gif");
    tree.File(".private/x.htm");

    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    const TLines expected = { "AA:/404.html", "60:/img/a.gif", "2A:/index.html" };
    EXPECT_EQ(window.View.LineTexts(), expected);
    window.Click(TControl::Button1); // each file once, again
    EXPECT_EQ(window.View.LineTexts(), expected);

    window.Type(TField::Root, tree.Root() + "/");
    window.Click(TControl::Button1);
    EXPECT_EQ(window.View.LineTexts(), expected);

    for (const std::string& root : { std::string(), tree.Path("missing") }) {
        window.Type(TField::Root, root);
        window.Click(TControl::Button1);
        EXPECT_TRUE(window.View.LineTexts().empty());
        EXPECT_TRUE(window.Form.FileList->empty());
    }
}

// The fixed window cuts long names: the folder, the port and each list line
// show their whole text as a tooltip, and follow every change.
TEST(WindowFindFiles, FieldsAndLinesShowTheirWholeTextAsTooltip)
{
    TFixtureTree tree;
    const Text longName
        = "a-rather-long-folder-name/with-a-page-whose-name-is-longer-than-the-list.html";
    tree.File(longName);
    tree.File("b.gif");
    TRecordedWindow window;
    const TRecordingView& view = window.View;
    EXPECT_EQ(view.Tooltip(TControl::Root), WindowDesign::DefaultRoot());
    EXPECT_EQ(view.Tooltip(TControl::Port), "Com2");

    window.Type(TField::Root, tree.Root());
    EXPECT_EQ(view.Tooltip(TControl::Root), tree.Root());
    window.Type(TField::Port, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    EXPECT_EQ(view.Tooltip(TControl::Port),
        "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
    window.Type(TField::Port, "Com3");
    EXPECT_EQ(view.Tooltip(TControl::Port), "Com3");

    window.Click(TControl::Button1);
    ASSERT_EQ(view.Lines.size(), 2u);
    EXPECT_EQ(view.Lines[0].Tooltip,
        "CA:/a-rather-long-folder-name/with-a-page-whose-name-is-longer-than-the-list.html");
    EXPECT_EQ(view.Lines[1].Tooltip, "F5:/b.gif");
}

// Names beyond ASCII list as the same UTF-8 on every system.
TEST(WindowFindFiles, Utf8NamesListAsTheyAre)
{
    TFixtureTree tree;
    tree.File("caf\xC3\xA9.htm");
    tree.File("\xD0\xB6/\xE2\x82\xAC.gif");
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    EXPECT_EQ(window.View.LineTexts(),
        (TLines { "3C:/caf\xC3\xA9.htm", "58:/\xD0\xB6/\xE2\x82\xAC.gif" }));
}

TEST(WindowBuildData, ImageOutlivesANewScanAndAFailedBuildLeavesNone)
{
    TFixtureTree tree;
    tree.File("a.htm", "ab");
    TRecordedWindow window;
    TMainForm& form = window.Form;
    const auto& boxes = window.View.Boxes;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(form.FileData->Size(), 623);

    // A new scan leaves the image alone.
    const Text gone = tree.File("b.htm", "x");
    window.Click(TControl::Button1);
    EXPECT_EQ(form.FileData->Size(), 623);

    // The escaped exception reaches the standard error box with its "."; the
    // window stays usable and holds no broken image.
    tree.Remove("b.htm");
    window.Click(TControl::Button2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (TBox { K::StandardError, "Cannot open file " + ShownPath(gone) + "." }));
    EXPECT_EQ(form.FileData, nullptr);

    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(form.FileData->Size(), 623);

    // An empty list leaves no image, and sending then asks for a build.
    window.Type(TField::Root, "");
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    EXPECT_EQ(form.FileData, nullptr);
    window.Click(TControl::Button3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], (TBox { K::Error, "Error: Must build file data" }));
}

TEST(WindowBuildData, TooLargeImageIsRefusedInAnErrorBox)
{
    TFixtureTree tree;
    tree.File("big.gif", std::string(70000, 'x'));
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    EXPECT_EQ(window.Form.FileData, nullptr);
    EXPECT_EQ(window.View.Boxes,
        (std::vector<TBox> { { K::Error,
            "Error: File data exceeds 65536 bytes\n"
            // 512 + 4 + 95 + 5 + 9 + 70000 bytes.
            "The image takes 70,625 bytes, 5,089 over 65,536; largest: /big.gif 70,113" } }));
}

// Find and Build show the hourglass while they work, and the cursor is back
// before any box shows.
TEST(WindowBuildData, HourglassWhileWorkingAndNormalForTheBoxes)
{
    TFixtureTree tree;
    tree.File("big.gif", std::string(70000, 'x'));
    TRecordedWindow window;
    std::vector<TCursor> atBox;
    window.View.OnShowBox
        = [&](const TRecordedBoxes::TBox&) { atBox.push_back(window.View.Cursors.back()); };
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    using C = TCursor;
    EXPECT_EQ(
        window.View.Cursors, (std::vector<C> { C::Hourglass, C::Normal, C::Hourglass, C::Normal }));
    EXPECT_EQ(atBox, std::vector<C> { C::Normal });
}
