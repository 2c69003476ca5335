#include "CliFixture.h"
#include "support/TDeepFolder.h"

#include <memory>

namespace {

// A board serving the fixture site from its EEPROM file, as a download
// leaves it.
class TavoVerify : public testing::Test {
protected:
    TavoVerify()
    {
        WriteSite(Tree);
        Image = CoreImage(Tree.Path("site"));
        Tree.File("eeprom.bin", Downloaded(Image, 4096));
        Start();
    }
    void Start()
    {
        Board
            = std::make_unique<TTavoBoard>(std::vector<Text> { "--eeprom", Eeprom, "--http", "0" });
    }

    TFixtureTree Tree;
    Text Eeprom = Tree.Path("eeprom.bin");
    Text Image;
    std::unique_ptr<TTavoBoard> Board;
};

TEST_F(TavoVerify, MatchesTheBoardThenFindsTheByteChangedInItsEeprom)
{
    const TRunResult site = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
    EXPECT_EQ(site.Status, 0) << site.Err;
    // index, logo, 404, empty, notes, ba (ab's slot is ba's) and one path no file takes.
    EXPECT_EQ(site.Out, "checked=7 matched=7 mismatched=0 skipped=0\n");
    const Text image = Tree.File("site.dat", Image);
    const TRunResult file = RunTavoHere({ "verify", image, Board->Url() });
    EXPECT_EQ(file.Status, 0) << file.Err;
    EXPECT_EQ(file.Out, "checked=6 matched=6 mismatched=0 skipped=0\n") << "ab.htm is out of reach";

    // The same board restarted on its EEPROM with one byte of index.html changed.
    ASSERT_EQ(Board->Stop(), 0);
    Text eeprom = ReadFile(Eeprom);
    const size_t body = eeprom.find("<html><body>home");
    const size_t response = eeprom.rfind("HTTP/1.1 200 OK", body);
    ASSERT_NE(body, Text::npos);
    eeprom[body + 12] = 'H';
    Tree.File("eeprom.bin", eeprom);
    Start();

    const TRunResult changed = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
    EXPECT_EQ(changed.Status, 1);
    EXPECT_EQ(changed.Out,
        "mismatch /index.html offset=" + std::to_string(body + 12 - response)
            + "\nchecked=7 matched=6 mismatched=1 skipped=0\n");
}

// A site with a folder it cannot read checks what it can, but does not pass.
TEST_F(TavoVerify, AFolderItCannotReadFailsTheCheck)
{
    TDeepFolder deep(Tree.Dir("site/deep"));
    const TRunResult site = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
    EXPECT_EQ(site.Status, 1);
    EXPECT_EQ(site.Out, "checked=7 matched=7 mismatched=0 skipped=0\n");
    EXPECT_EQ(site.Err.rfind("tavo: cannot read folder " + deep.Top() + "/", 0), 0u) << site.Err;
}

// Damage where a client stumbles: a response that promises more than it
// sends, and one that is no HTTP at all, are mismatches like any other.
TEST_F(TavoVerify, DamagedHeadersAreMismatchesToo)
{
    struct TDamage {
        Text Find; // the bytes of index.html's stored response to change
        size_t At; // which of them
        char To;
    };
    for (const TDamage& damage : { TDamage { "Content-Length: 31", 16, '9' },
             TDamage { "HTTP/1.1 200 OK\r\nContent-Length: 31", 0, 'X' },
             TDamage { "<html><body>home", 0, '>' } }) {
        SCOPED_TRACE(damage.Find);
        ASSERT_EQ(Board->Stop(), 0);
        Text eeprom = Downloaded(Image, 4096);
        const size_t at = eeprom.find(damage.Find);
        const size_t response = eeprom.rfind("HTTP/1.1 200 OK", at);
        ASSERT_NE(at, Text::npos);
        eeprom[at + damage.At] = damage.To;
        Tree.File("eeprom.bin", eeprom);
        Start();

        const TRunResult changed = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
        EXPECT_EQ(changed.Status, 1) << changed.Err;
        EXPECT_EQ(changed.Out,
            "mismatch /index.html offset=" + std::to_string(at + damage.At - response)
                + "\nchecked=7 matched=6 mismatched=1 skipped=0\n");
    }
}

TEST_F(TavoVerify, ABoardOutOfReachFails)
{
    const Text url = Board->Url();
    ASSERT_EQ(Board->Stop(), 0);

    const TRunResult gone
        = RunTavoHere({ "verify", Tree.Path("site"), url, "--connect-timeout", "2" });
    EXPECT_EQ(gone.Status, 1);
    EXPECT_EQ(gone.Out, "");
    EXPECT_EQ(gone.Err.rfind(SiteUnreachableNote + "Error: Cannot fetch " + url, 0), 0u)
        << gone.Err;
}

} // namespace
