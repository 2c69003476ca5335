#include "CliFixture.h"
#include "support/TFakeBoard.h"

namespace {

class TavoSendModes : public testing::Test {
protected:
    // Tree is declared below but is already built here, since members are constructed before the
    // constructor's body runs.
    TavoSendModes() { WriteSite(Tree); }

    TFixtureTree Tree;
};

// --quick writes the image's pages and one of zeros; what lies further on is
// left as it was. --since then writes only the page a changed file touches.
TEST_F(TavoSendModes, QuickThenSinceWriteOnlyWhatIsNeeded)
{
    const Text eeprom = Tree.File("eeprom.bin", Text(2048, '\xEE'));
    TTavoBoard board({ "--eeprom", eeprom });
    const Text image = CoreImage(Tree.Path("site"));
    const size_t pages = (image.size() + 31) / 32 + 1;

    const TRunResult quick
        = RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device(), "--quick" });
    EXPECT_EQ(quick.Status, 0) << quick.Err;
    EXPECT_EQ(quick.Out,
        // 51 pages of the image and one of zeros, 26.08 ms each after the probe.
        Text("Found QV with 2048 byte EEPROM\n"
             "image 1,608 bytes = 79 % of 2,048; a load writes 52 pages, 1.4 s\n")
            + "Download complete: " + std::to_string(pages) + " pages written, "
            + std::to_string(64 - pages) + " skipped\n");
    EXPECT_EQ(ReadFile(eeprom), Downloaded(image, pages * 32) + Text(2048 - pages * 32, '\xEE'));

    ASSERT_EQ(
        RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device(), "--whole" }).Status, 0);
    const Text old = Tree.File("old.dat", image);
    Tree.File("site/index.html", "<html><body>HOME</body></html>\n");
    const Text changed = CoreImage(Tree.Path("site"));
    ASSERT_EQ(changed.size(), image.size());
    int differ = 0; // "home" may cross a page boundary
    for (size_t at = 0; at < image.size(); at += 32)
        differ += image.compare(at, 32, changed, at, 32) != 0;

    const TRunResult since
        = RunTavoHere({ "send", Tree.Path("site"), "--port", board.Device(), "--since", old });
    EXPECT_EQ(since.Status, 0) << since.Err;
    EXPECT_EQ(since.Out,
        // What the old image holds decides the pages: the budget gives no load's figures.
        Text("Found QV with 2048 byte EEPROM\n"
             "image 1,608 bytes = 79 % of 2,048\n")
            + "Download complete: " + std::to_string(differ) + (differ == 1 ? " page" : " pages")
            + " written, " + std::to_string(64 - differ) + " skipped\n");
    // One plain line per quarter reached, never the same line twice.
    const Text last = "pages " + std::to_string(differ) + "/" + std::to_string(differ) + "\n";
    EXPECT_EQ(since.Err.find(last), since.Err.size() - last.size()) << since.Err;
    EXPECT_EQ(since.Err.find(last), since.Err.rfind(last)) << since.Err;
    EXPECT_EQ(ReadFile(eeprom), Downloaded(changed, 2048));
}

TEST_F(TavoSendModes, OldImageIsCheckedBeforeAnyPage)
{
    const Text eeprom = Tree.File("eeprom.bin", Text(1024, '\xEE'));
    TTavoBoard board({ "--eeprom", eeprom });
    const Text notAnImage = Tree.File("notes.dat", "just some notes");
    // A valid image padded to 2048 bytes, so it is refused for its size and not for its content.
    const Text tooLarge = Tree.File("large.dat", Downloaded(CoreImage(Tree.Path("site")), 2048));

    const TRunResult invalid = RunTavoHere(
        { "send", Tree.Path("site"), "--port", board.Device(), "--since", notAnImage });
    EXPECT_EQ(invalid.Status, 1);
    EXPECT_EQ(invalid.Out, "");
    EXPECT_EQ(invalid.Err,
        SiteUnreachableNote + "Error: " + notAnImage
            + " is not a valid image: image of 15 bytes is shorter than its 512-byte table\n");

    // With one file there is no unreachable-file note, which leaves the size error alone on
    // stderr.
    Tree.File("small/a.htm", "ab");
    const TRunResult large = RunTavoHere(
        { "send", Tree.Path("small"), "--port", board.Device(), "--since", tooLarge });
    EXPECT_EQ(large.Status, 1);
    EXPECT_EQ(large.Err, "Error: Old image of 2048 bytes does not fit a 1024 byte EEPROM\n");
    EXPECT_EQ(ReadFile(eeprom), Text(1024, '\xEE'));
}

// Several boards at once: one result line per port, the silent one named in
// its error, and the status says not every board was written.
TEST_F(TavoSendModes, SeveralPortsEachGetTheirOwnResult)
{
    const Text first = Tree.Path("first.bin");
    const Text second = Tree.Path("second.bin");
    TTavoBoard a({ "--size", "1024", "--eeprom", first });
    TTavoBoard b({ "--size", "1024", "--eeprom", second });
    TFakeBoard line(TFakeBoard::TReply::None());
    const Text& silent = line.DevicePath();
    Tree.File("small/a.htm", "ab");

    // The silent port stands between the two working ones, so its failure must not keep the later
    // board from being written.
    const TRunResult sent = RunTavoHere({ "send", Tree.Path("small"), "--port", a.Device(),
        "--port", silent, "--port", b.Device(), "--whole" });

    EXPECT_EQ(sent.Status, 1);
    EXPECT_EQ(
        sent.Out, a.Device() + ": Download complete\n" + b.Device() + ": Download complete\n");
    // Searched for, not compared whole, because stderr also carries the progress lines of the
    // other ports.
    EXPECT_NE(sent.Err.find(silent + ": Error: Unable to find QV on " + silent + "\n"), Text::npos)
        << sent.Err;
    EXPECT_NE(sent.Err.find(a.Device() + ": pages 32/32"), Text::npos) << sent.Err;
    const Text whole = Downloaded(CoreImage(Tree.Path("small")), 1024);
    EXPECT_EQ(ReadFile(first), whole);
    EXPECT_EQ(ReadFile(second), whole);
}

} // namespace
