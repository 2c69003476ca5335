#include "CliFixture.h"

#include <unistd.h>

namespace {

// Image files the user names: dump, send and verify take what they read as
// an image, so a file larger than any image is refused before it is read,
// and send writes no board from a file that is no image.
class TavoImageFile : public testing::Test {
protected:
    TavoImageFile()
        : Eeprom(Tree.File("eeprom.bin", Text(2048, '\xEE')))
    {
        WriteSite(Tree);
    }

    TFixtureTree Tree;
    Text Eeprom;
};

TEST_F(TavoImageFile, LargerThanAnyImageIsRefusedBeforeItIsRead)
{
    const Text huge = Tree.File("huge.dat");
    ASSERT_EQ(::truncate(huge.c_str(), 5LL << 30), 0); // sparse: no disk and no time
    TTavoBoard board({ "--eeprom", Eeprom });
    const std::vector<Text> commands[] = {
        { "dump", huge }, { "send", huge, "--port", board.Device() },
        { "send", Tree.Path("site"), "--port", board.Device(), "--since", huge },
        { "verify", huge, "http://127.0.0.1:1/" }, // refused before any connection
    };
    for (const auto& command : commands) {
        const TRunResult run = RunTavoHere(command);
        EXPECT_EQ(run.Status, 1) << command[0];
        EXPECT_EQ(run.Out, "") << command[0];
        // The site's scan speaks first.
        const Text scanned = command[1] == huge ? "" : SiteUnreachableNote;
        EXPECT_EQ(run.Err,
            scanned + "Error: " + huge
                + " is too large for an image: 5368709120 bytes, more than the 65536 that its "
                  "table's 16-bit offsets can reach\n")
            << command[0];
    }
    EXPECT_EQ(ReadFile(Eeprom), Text(2048, '\xEE'));
}

TEST_F(TavoImageFile, SendRefusesAFileThatIsNoImageBeforeTheBoard)
{
    TTavoBoard board({ "--eeprom", Eeprom });
    const Text empty = Tree.File("empty.dat");
    const TRunResult run = RunTavoHere({ "send", empty, "--port", board.Device() });
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
        "Error: " + empty
            + " is not a valid image: image of 0 bytes is shorter than its 512-byte table\n"
              "SOURCE is the site's folder or an image file made by tavo build\n");
    EXPECT_EQ(ReadFile(Eeprom), Text(2048, '\xEE'));

    const Text built = Tree.Path("site.dat");
    ASSERT_EQ(RunTavoHere({ "build", Tree.Path("site"), "-o", built }).Status, 0);
    const TRunResult sent = RunTavoHere({ "send", built, "--port", board.Device(), "--whole" });
    EXPECT_EQ(sent.Status, 0) << sent.Err;
    EXPECT_EQ(ReadFile(Eeprom), Downloaded(ReadFile(built), 2048));
}

} // namespace
