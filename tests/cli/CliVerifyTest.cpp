#include "CliFixture.h"
#include "image/SiteImage.h"
#include "support/JsonParse.h"
#include "support/RawHttp.h"
#include "support/RunTavoHere.h"
#include "support/TDeepFolder.h"
#include "support/TScriptedWeb.h"

#include <algorithm>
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

// A name no client can ask for as it is gets a check event of its own,
// which -q keeps.
TEST(TavoVerifyJson, EachSkippedNameIsACheckEvent)
{
    TFixtureTree tree;
    tree.File("site/a b.htm", "a");
    const TRunResult run = RunTavoHere({ "verify", tree.Path("site"), "http://127.0.0.1:1/",
        "--json", "-q", "--connect-timeout", "1" });
    EXPECT_EQ(run.Status, 1);
    const std::vector<Text> lines = Lines(run.Out);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                  "{\"event\": \"check\", \"path\": \"/a b.htm\", \"note\": null, "
                  "\"result\": \"skipped\", \"offset\": null, \"cause\": null}"),
        lines.end())
        << run.Out;
    EXPECT_NE(run.Out.find("\"skipped\": 1"), Text::npos) << run.Out;
}

// /ab.htm is asked for like every file, and gets /ba.htm, which takes its
// slot, as the image answers: a match. The scan names it, as build does.
const Text AllEight = "checked=8 matched=8 mismatched=0 skipped=0\n";

TEST_F(TavoVerify, MatchesTheBoardThenFindsTheByteChangedInItsEeprom)
{
    const TRunResult site = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
    EXPECT_EQ(site.Status, 0) << site.Err;
    // Every file and one path no file takes.
    EXPECT_EQ(site.Out, AllEight);
    EXPECT_EQ(site.Err, SiteUnreachableNote);
    // --strict fails on the unreachable file, after the check, and writes nothing.
    const TRunResult strict
        = RunTavoHere({ "verify", Tree.Path("site"), Board->Url(), "--strict" });
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, AllEight);
    EXPECT_EQ(strict.Err, SiteUnreachableNote + "Error: 1 file is unreachable (--strict)\n");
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
            + "\nchecked=8 matched=7 mismatched=1 skipped=0\n");
}

// A site with a folder it cannot read checks what it can, but does not pass.
TEST_F(TavoVerify, AFolderItCannotReadFailsTheCheck)
{
    TDeepFolder deep(Tree.Dir("site/deep"));
    const TRunResult site = RunTavoHere({ "verify", Tree.Path("site"), Board->Url() });
    EXPECT_EQ(site.Status, 1);
    EXPECT_EQ(site.Out, AllEight);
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
                + "\nchecked=8 matched=7 mismatched=1 skipped=0\n");
    }
}

TEST_F(TavoVerify, ABoardOutOfReachFails)
{
    const Text url = Board->Url();
    ASSERT_EQ(Board->Stop(), 0);

    const TRunResult gone
        = RunTavoHere({ "verify", Tree.Path("site"), url, "--connect-timeout", "2" });
    EXPECT_EQ(gone.Status, 1);
    // Each path is a mismatch with its cause, the summary follows.
    std::vector<Text> lines;
    for (size_t at = 0, end; (end = gone.Out.find('\n', at)) != Text::npos; at = end + 1)
        lines.push_back(gone.Out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 9u) << gone.Out;
    EXPECT_EQ(lines[0],
        "mismatch /ab.htm offset=- (unreachable: slot 69 serves /ba.htm) cause: Couldn't connect "
        "to server");
    EXPECT_EQ(lines[1], "mismatch /ba.htm offset=- cause: Couldn't connect to server");
    EXPECT_EQ(lines[6], "mismatch /notes.txt offset=- cause: Couldn't connect to server");
    EXPECT_TRUE(lines[7].ends_with(" (a path no file takes) cause: Couldn't connect to server"))
        << lines[7];
    EXPECT_EQ(lines[8], "checked=8 matched=0 mismatched=8 skipped=0");
    EXPECT_EQ(gone.Err, SiteUnreachableNote);
}

// A name no client can ask for as it is, skipped, reads as the scan shows it.
TEST(TavoVerifyNames, SkippedNamesReadAsTheScanShowsThem)
{
    TFixtureTree tree;
    tree.File("site/caf\xC3\xA9.html", "x");
    const TRunResult scan = RunTavoHere({ "scan", tree.Path("site") });
    ASSERT_EQ(scan.Out.substr(3), "/caf\xC3\xA9.html\n");
    const TRunResult run = RunTavoHere(
        { "verify", tree.Path("site"), "http://127.0.0.1:1/", "--connect-timeout", "1" });
    const std::vector<Text> lines = Lines(run.Out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "skipped /caf\xC3\xA9.html"), lines.end())
        << run.Out;
}

// A server that answers one page in a hostile or unlucky way: that page is
// a mismatch with what went wrong, and every other path is still checked.
TEST(TavoVerifyHostile, OnePageGoneWrongIsOneMismatchAndTheSummaryFollows)
{
    TFixtureTree tree;
    tree.File("site/a.html", "hi");
    tree.File("site/404.html", "no");
    const Text a = ExpectedHeader(2, "text/html") + "hi";
    const Text page404 = ExpectedHeader(2, "text/html") + "no";
    struct TCase {
        const char* Name;
        std::function<void(int socket)> ServeA;
        Text Line;
    };
    const TCase cases[] = {
        { "endless body", [&](int s) { SendEndlessly(s, a, 'x'); },
            "mismatch /a.html offset=" + std::to_string(a.size()) },
        { "more bytes than its Content-Length", [&](int s) { SendAll(s, a + "0123456789"); },
            "mismatch /a.html offset=" + std::to_string(a.size()) },
        { "reset mid-body",
            [&](int s) {
                SendAll(s, a.substr(0, a.size() - 1));
                ResetConnection(s);
            },
            "mismatch /a.html offset=- cause: Failure when receiving data from the peer" },
        { "a header line of 10 MB",
            [](int s) { SendAll(s, "HTTP/1.1 200 OK\r\nX-Long: " + Text(10 << 20, 'a') + "\r\n"); },
            "mismatch /a.html offset=- cause: the response's head is larger than any the board "
            "stores" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptedWeb web([&](const Text& path, int s) {
            if (path == "/a.html")
                c.ServeA(s);
            else
                SendAll(s, page404); // 404.html and the path no file takes
        });

        const TRunResult run = RunTavoHere({ "verify", tree.Path("site"), web.Url() });

        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Out, c.Line + "\nchecked=3 matched=2 mismatched=1 skipped=0\n");
        EXPECT_EQ(run.Err, "");
    }
}

} // namespace

namespace {

// verify rebuilds the site as the build it checks: with the same --web a
// board holding a web image matches, folder addresses and all; checked
// as a plain build, the same board does not, and verify says in one line
// that the board serves the --web build (and the other way round).
TEST(TavoVerifyWeb, TakesTheOptionsOfTheBuildItChecks)
{
    TFixtureTree tree;
    tree.File("site/index.html", "<p>home</p>");
    tree.File("site/about/index.html", "<p>about</p>");
    tree.File("site/404.html", "<p>gone</p>");
    TBuildOptions web;
    web.Web = true;
    const Text image = Bytes(*BuildSite(tree.Path("site"), nullptr, {}, web).Image.Data);
    const Text eeprom = tree.File("eeprom.bin", Downloaded(image, 4096));
    TTavoBoard board({ "--eeprom", eeprom, "--http", "0" });

    const TRunResult same = RunTavoHere({ "verify", tree.Path("site"), board.Url(), "--web" });
    EXPECT_EQ(same.Status, 0) << same.Out << same.Err;
    // Three files, the addresses "/" and "/about/", one path no file takes.
    EXPECT_EQ(same.Out, "checked=6 matched=6 mismatched=0 skipped=0\n");

    const TRunResult plain = RunTavoHere({ "verify", tree.Path("site"), board.Url() });
    EXPECT_EQ(plain.Status, 1);
    // The web build's 404 entry says so in its status line, after "HTTP/1.1 ".
    EXPECT_NE(plain.Out.find("mismatch /404.html offset=9\n"), Text::npos) << plain.Out;
    EXPECT_TRUE(plain.Out.ends_with("\nthe board serves the --web image of this site; add --web\n"
                                    "checked=4 matched=2 mismatched=2 skipped=0\n"))
        << plain.Out;

    const Text plainImage = CoreImage(tree.Path("site"));
    TTavoBoard plainBoard(
        { "--eeprom", tree.File("plain.bin", Downloaded(plainImage, 4096)), "--http", "0" });
    const TRunResult asWeb
        = RunTavoHere({ "verify", tree.Path("site"), plainBoard.Url(), "--web" });
    EXPECT_EQ(asWeb.Status, 1);
    EXPECT_NE(asWeb.Out.find("\nthe board serves the image of this site built without --web; "
                             "leave out --web\n"),
        Text::npos)
        << asWeb.Out;
}

// Names a browser sends percent-encoded: a default build keeps the window's
// slots and says which no browser reaches, and packs an editor's leftover
// with a note; under --web each takes the slot of its encoded path, which
// the board answers and verify asks for, and the report shows the name as
// written.
TEST(TavoWeb, NamesABrowserSendsEncodedAnswerUnderWeb)
{
    TFixtureTree tree;
    tree.File("site/my page.html", "<p>space</p>");
    tree.File("site/caf\xC3\xA9.html", "<p>accent</p>");
    tree.File("site/home.html~", "old");
    const Text output = tree.Path("site.dat");

    const TRunResult plain = RunTavoHere({ "build", tree.Path("site"), "-o", output });
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    const std::vector<Text> notes = Lines(plain.Err);
    ASSERT_EQ(notes.size(), 3u) << plain.Err;
    const auto said = [&](const Text& line) {
        return std::find(notes.begin(), notes.end(), line) != notes.end();
    };
    EXPECT_TRUE(said("tavo: a browser asks for /my%20page.html, which no slot answers; --web "
                     "reaches it"))
        << plain.Err;
    EXPECT_TRUE(said("tavo: a browser asks for /caf%C3%A9.html, which no slot answers; --web "
                     "reaches it"))
        << plain.Err;
    EXPECT_EQ(
        notes.back(), "tavo: packed 1 editor or system leftover: /home.html~; --web leaves it out");
    const TRunResult json
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--json", "-q" });
    const auto image = ParseJson(Lines(json.Out).at(0));
    ASSERT_TRUE(image) << json.Out;
    EXPECT_EQ(image->Members.at("browser_misses").Items.size(), 2u);
    EXPECT_EQ(image->Members.at("hints").Items.size(), 3u);
    EXPECT_EQ(image->Members.at("entry_404").Kind, TJsonValue::TKind::Null);
    EXPECT_EQ(image->Members.at("load_pages").String, U"29"); // 868 bytes: 28 pages, and one

    const TRunResult web
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--web", "--report" });
    ASSERT_EQ(web.Status, 0) << web.Err;
    EXPECT_EQ(web.Err, "tavo: left out 1 file by exclude rules\n");
    EXPECT_NE(web.Out.find("\n/my page.html "), Text::npos) << web.Out;
    const TRunResult webJson
        = RunTavoHere({ "build", tree.Path("site"), "-o", output, "--web", "--json", "-q" });
    const auto webImage = ParseJson(Lines(webJson.Out).at(0));
    ASSERT_TRUE(webImage) << webJson.Out;
    const auto& leftOut = webImage->Members.at("left_out").Items;
    ASSERT_EQ(leftOut.size(), 1u) << webJson.Out;
    EXPECT_EQ(leftOut[0].String, U"/home.html~");
    tree.File("eeprom.bin", Downloaded(ReadFile(output), 32768));
    TTavoBoard board({ "--eeprom", tree.Path("eeprom.bin"), "--http", "0", "-q" });
    const TRunResult verify = RunTavoHere({ "verify", tree.Path("site"), board.Url(), "--web" });
    EXPECT_EQ(verify.Status, 0) << verify.Out << verify.Err;
    EXPECT_EQ(verify.Out, "checked=3 matched=3 mismatched=0 skipped=0\n");
}

} // namespace
