#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"

#include <gtest/gtest.h>

namespace {

using TLines = std::vector<Text>;

} // namespace

// Ordinary names, UTF-8 ones too, show as they are; a control byte, a
// character that makes a name read as another ("/lmth.exe" shown as
// "exe.html") and bytes that are not UTF-8 show as \xNN.
TEST(WindowOddNames, ShowsNamesThatCouldMisleadEscaped)
{
    TFixtureTree tree;
    tree.File("a.htm");
    tree.File("a\xE2\x80\x8B.htm");
    tree.File("b\x1B[2J.htm");
    tree.File("caf\xC3\xA9.htm");
    tree.File("caf\xE9.htm");
    tree.File("\xE2\x80\xAElmth.exe");
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    EXPECT_EQ(window.View.LineTexts(),
        (TLines { "07:/a.htm", "F4:/a\\xE2\\x80\\x8B.htm", "FA:/b\\x1B[2J.htm",
            "3C:/caf\xC3\xA9.htm", "B9:/caf\\xE9.htm", "64:/\\xE2\\x80\\xAElmth.exe" }));
    ASSERT_EQ(window.Form.FileList->size(), 6u);
    EXPECT_EQ(window.Form.FileList->at(4)->WebName, "/caf\xE9.htm");
    EXPECT_EQ(window.Form.FileList->at(5)->WebName, "/\xE2\x80\xAElmth.exe");
    EXPECT_EQ(window.View.Lines[5].Tooltip, "64:/\\xE2\\x80\\xAElmth.exe");
}
