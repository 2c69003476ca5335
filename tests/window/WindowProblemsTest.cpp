#include "framework/Exception.h"
#include "image/BuildFileData.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using K = TRecordedBoxes::TKind;
using TBox = TRecordedBoxes::TBox;

TBox ScanFailure(const Text& root)
{
    TFileList list;
    try {
        ScanSite(root, list);
    } catch (const Exception& e) {
        return { K::Error, e.Message(), e.Detail() };
    }
    return {};
}

} // namespace

// A folder that is not there: the list stays empty, as designed, and a box
// says why in the words the scan of the command line uses.
TEST(WindowProblems, FindFilesOnAMissingFolderSaysWhy)
{
    TFixtureTree tree;
    tree.File("a.htm");
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Type(TField::Root, tree.Path("nosuch"));
    window.Click(TControl::Button1);
    EXPECT_TRUE(window.View.Lines.empty());
    EXPECT_TRUE(window.Form.FileList->empty());
    ASSERT_EQ(window.View.Boxes.size(), 1u);
    EXPECT_EQ(window.View.Boxes[0], ScanFailure(tree.Path("nosuch")));
    EXPECT_EQ(window.View.Boxes[0].Message.rfind(
                  "Error: Cannot read folder " + ShownPath(tree.Path("nosuch")), 0),
        0u);

    // An empty field is no folder at all: nothing to say.
    window.Type(TField::Root, "");
    window.Click(TControl::Button1);
    EXPECT_EQ(window.View.Boxes.size(), 1u);
}

// Two files in one slot: the board serves only the later one. The image is
// built as designed, and a warning names the file and a rename, once a build.
TEST(WindowProblems, BuildWarnsOfUnreachableFilesOncePerBuild)
{
    TFixtureTree tree;
    tree.File("ab.htm", "first");
    tree.File("ba.htm", "second");
    tree.File("c.htm");
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    ASSERT_NE(window.Form.FileData, nullptr);
    EXPECT_EQ(Bytes(*window.Form.FileData), Bytes(*BuildFileData(*window.Form.FileList)));
    const TBox warning { K::Warning, "Warning: 1 file is unreachable: another file takes its slot",
        "/ab.htm is unreachable: /ba.htm takes slot 69 (rename it ab1.htm \u2192 slot 9A)" };
    EXPECT_EQ(window.View.Boxes, std::vector<TBox> { warning });
    window.Click(TControl::Button2);
    EXPECT_EQ(window.View.Boxes, (std::vector<TBox> { warning, warning }));

    // Renamed as it says: silence.
    tree.Remove("ab.htm");
    tree.File("ab1.htm", "first");
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    EXPECT_EQ(window.View.Boxes.size(), 2u);
}

// Past a few files the box says how many more there are.
TEST(WindowProblems, ManyUnreachableFilesShowAFewAndACount)
{
    TFixtureTree tree;
    // Each pair of names shares one slot: 8 files that no slot reaches.
    for (const char* name : { "ab", "ba", "cd", "dc", "ef", "fe", "gh", "hg", "ij", "ji", "kl",
             "lk", "mn", "nm", "op", "po" })
        tree.File(Text(name) + ".htm");
    TRecordedWindow window;
    window.Type(TField::Root, tree.Root());
    window.Click(TControl::Button1);
    window.Click(TControl::Button2);
    ASSERT_EQ(window.View.Boxes.size(), 1u);
    const TBox& box = window.View.Boxes[0];
    EXPECT_EQ(box.Message, "Warning: 8 files are unreachable: other files take their slots");
    EXPECT_EQ(std::count(box.Detail.begin(), box.Detail.end(), '\n'), 5);
    EXPECT_TRUE(box.Detail.ends_with("\nand 3 more (\"tavo scan\" lists them)")) << box.Detail;
}

// With --web, Find and Build make the browser's image, as tavo build --web does.
TEST(WindowProblems, WebModeBuildsTheBrowsersImage)
{
    TFixtureTree tree;
    tree.File("index.html", Text(400, 'x'));
    tree.File("style.css", "p{}");
    TBuildOptions web;
    web.Web = true;
    TFileList list;
    ScanSite(tree.Root(), list, {}, web.ScanRules());
    const Text expected = Bytes(*BuildImage(list, web).Data);

    TRecordingView view;
    TMainForm form(view, TWindowOptions { .Web = true });
    view.SetFieldText(TField::Root, tree.Root());
    form.Click(TControl::Button1);
    form.Click(TControl::Button2);
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(Bytes(*form.FileData), expected);
    EXPECT_NE(Bytes(*form.FileData), Bytes(*BuildFileData(*form.FileList)));
    EXPECT_TRUE(view.Boxes.empty());
}
