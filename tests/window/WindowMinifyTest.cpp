#include "image/BuildFileData.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"
#include "support/TRecordingView.h"

#include <gtest/gtest.h>

namespace {

// tavosend --web --minify builds tavo build --web --minify's image, and a
// file the minifier refuses is named in one warning, stored as written.
TEST(WindowMinify, BuildsTheMinifiedImageAndNamesARefusedFile)
{
    TFixtureTree tree;
    tree.File("index.html",
        "<html>\n  <!-- the page -->\n  <body>  <p>  hello  </p>  </body>\n</html>\n");
    tree.File("app.js", "// greets\nconsole.log( 'hello' ) ;\n");
    tree.File("broken.js", "let a = ;\n");
    TBuildOptions minify;
    minify.Web = true;
    minify.Minify = true;
    TFileList list;
    ScanSite(tree.Root(), list, {}, minify.ScanRules());
    const Text expected = Bytes(*BuildImage(list, minify).Data);

    TRecordingView view;
    TMainForm form(view, TWindowOptions { .Web = true, .Minify = true });
    view.SetFieldText(TField::Root, tree.Root());
    form.Click(TControl::Button1);
    form.Click(TControl::Button2);
    ASSERT_NE(form.FileData, nullptr);
    EXPECT_EQ(Bytes(*form.FileData), expected);
    ASSERT_EQ(view.Boxes.size(), 1u);
    EXPECT_EQ(view.Boxes[0].Kind, TRecordedBoxes::TKind::Warning);
    EXPECT_EQ(view.Boxes[0].Message, "Warning: the minifier refused 1 file; it is stored as it is");
    EXPECT_EQ(view.Boxes[0].Detail,
        "/broken.js: cannot minify stdin: unexpected ; in expression on line 1 and column 9");
}

} // namespace
