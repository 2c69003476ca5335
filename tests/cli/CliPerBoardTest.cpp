#include "CliFixture.h"
#include "framework/BoardRegistry.h"
#include "support/JsonParse.h"
#include "support/TBoardThread.h"
#include "support/TFakeBoard.h"
#include "virtualboard/TBoardOptions.h"

#include <cstdlib>
#include <memory>
#include <set>

namespace {

Text Plain(const std::u32string& text)
{
    return Text(text.begin(), text.end());
}

// Stations whose boards each get a file of their own; their series are kept
// in the state folder each test gets from the test program's main.
class TavoPerBoard : public testing::Test {
protected:
    TavoPerBoard()
    {
        Tree.File("site/index.htm", "<p>unit</p>");
        Tree.File("site/device.json", "{\"unit\": \"preview\"}"); // the preview's stand-in
        Template = Tree.File("device.json.in", "{\"unit\": \"{number:5}\", \"port\": \"{port}\"}");
        Tree.Dir("system");
    }

    TBoardThread& Plug(int64_t size = 2048)
    {
        Boards.push_back(std::make_unique<TBoardThread>(
            TBoardOptions { .Size = size, .Registry = Roots.Boards, .Quiet = true }));
        return *Boards.back();
    }
    // What each board's EEPROM holds, once they are all stopped.
    std::vector<Text> Eeproms()
    {
        std::vector<Text> eeproms;
        for (const auto& board : Boards) {
            board->Stop();
            eeproms.push_back(board->Eeprom());
        }
        return eeproms;
    }
    static Text Body(const Text& unit, const Text& port)
    {
        return "{\"unit\": \"" + unit + "\", \"port\": \"" + port + "\"}";
    }

    TFixtureTree Tree;
    Text Template;
    TPortRoots Roots = TPortRoots::Under(Tree.Path("system"));
    std::vector<std::unique_ptr<TBoardThread>> Boards;

private:
};

} // namespace

// Numbers go on where the last station stopped; each board's EEPROM holds
// its own file, which the site's stand-in does not take; the screen names
// each board's number and the next one.
TEST_F(TavoPerBoard, NumbersGoOnAfterARestart)
{
    Plug();
    Plug();
    const std::vector<Text> station { "station", Tree.Path("site"), "--per-board",
        "/device.json=" + Template, "--numbers", "417", "--count" };
    TRunResult run = RunTavoHere(
        { station[0], station[1], station[2], station[3], station[4], station[5], station[6], "2" },
        Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "2 loaded, 0 failed, 0 in progress\n");
    EXPECT_NE(run.Err.find(": unit 00417 loaded, "), Text::npos) << run.Err;
    EXPECT_NE(run.Err.find(": unit 00418 loaded, "), Text::npos) << run.Err;
    EXPECT_NE(run.Err.find("in progress; next unit 00419\n"), Text::npos) << run.Err;

    std::vector<Text> eeproms = Eeproms();
    std::vector<Text> devices { Boards[0]->Device(), Boards[1]->Device() };
    Boards.clear(); // unplugged
    const Text third = Plug().Device();
    run = RunTavoHere(
        { station[0], station[1], station[2], station[3], station[4], station[5], station[6], "1" },
        Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find(third + " (virtual board, PID "), Text::npos);
    EXPECT_NE(run.Err.find(": unit 00419 loaded, "), Text::npos) << run.Err;
    eeproms.push_back(Eeproms()[0]);
    devices.push_back(third);

    std::set<Text> held;
    for (size_t i = 0; i < eeproms.size(); ++i) {
        EXPECT_EQ(eeproms[i].find("preview"), Text::npos);
        for (const char* unit : { "00417", "00418", "00419" })
            if (eeproms[i].find(Body(unit, devices[i])) != Text::npos)
                held.insert(unit);
    }
    EXPECT_EQ(held, (std::set<Text> { "00417", "00418", "00419" }));

    run = RunTavoHere({ "station", "--series", "/device.json", "--next" }, Roots);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "420\n");
}

// A list's rows go one to each board, each value escaped for the page; when
// it runs out the station says so and ends, status 0, and the next station
// finds nothing left either.
TEST_F(TavoPerBoard, TheListRunsOut)
{
    const Text list
        = Tree.File("units.csv", "label,room\nHall,1\n\"Dock, \"\"east\"\" <b>&'\",2\n");
    const Text page = Tree.File("unit.in", "<p>{label} in {room}</p>");
    for (int i = 0; i < 3; ++i)
        Plug();
    const std::vector<Text> station { "station", Tree.Path("site"), "--per-board",
        "/unit.htm=" + page, "--list", list };
    TRunResult run = RunTavoHere(station, Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(
        run.Out, "The list " + list + " has no row left\n2 loaded, 0 failed, 0 in progress\n");
    EXPECT_NE(run.Err.find(": row 1 loaded, "), Text::npos) << run.Err;
    EXPECT_NE(run.Err.find(": row 2 loaded, "), Text::npos) << run.Err;

    run = RunTavoHere(station, Roots);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(
        run.Out, "The list " + list + " has no row left\n0 loaded, 0 failed, 0 in progress\n");

    std::multiset<Text> pages;
    for (const Text& eeprom : Eeproms())
        for (const char* body :
            { "<p>Hall in 1</p>", "<p>Dock, &quot;east&quot; &lt;b&gt;&amp;&#39; in 2</p>" })
            if (eeprom.find(body) != Text::npos)
                pages.insert(body);
    EXPECT_EQ(pages,
        (std::multiset<Text> {
            "<p>Hall in 1</p>", "<p>Dock, &quot;east&quot; &lt;b&gt;&amp;&#39; in 2</p>" }));
}

// What cannot work is refused before the first board: nothing is loaded and
// no number is taken.
TEST_F(TavoPerBoard, RefusedBeforeTheFirstBoard)
{
    Tree.File("bad.in", "{\"unit\": {numbr}}");
    Tree.File("plain.in", "{\"unit\": {number}}");
    Tree.File("site2/zz.gif", "GIF89a"); // the slot of /device.json
    Tree.File("long.csv", "note\n" + Text(70000, 'x') + "\n");
    Tree.File("note.in", "{note}");
    Tree.File("amp.csv", "note\n" + Text(15000, '&') + "\n"); // 75,000 bytes escaped
    const Text site = Tree.Path("site");
    struct TCase {
        std::vector<Text> Args;
        Text Error;
    };
    const TCase cases[] = {
        { { "station", site, "--per-board", "/device.json=" + Tree.Path("bad.in"), "--numbers",
              "1" },
            "Error: Unknown field {numbr} in " + Tree.Path("bad.in") + "\n" },
        { { "station", site, "--per-board", "/device.json=" + Tree.Path("plain.in") },
            "Error: {number} in " + Tree.Path("plain.in") + " needs --numbers FIRST\n" },
        { { "station", site, "--per-board", "/n.txt=" + Tree.Path("note.in"), "--list",
              Tree.Path("long.csv") },
            "Error: The image with /n.txt at its longest does not fit\n" },
        { { "station", site, "--per-board", "/n.htm=" + Tree.Path("note.in"), "--list",
              Tree.Path("amp.csv") },
            "Error: The image with /n.htm at its longest does not fit\n" },
        { { "station", Tree.Path("site2"), "--per-board", "/device.json=" + Template, "--numbers",
              "1" },
            "Error: /device.json cannot be each board's own file\n" },
        { { "station", site, "--numbers", "9-3", "--series", "s" },
            "Error: --numbers takes FIRST or FIRST-LAST, as 1 or 1000-1999, not 9-3\n" },
        { { "station", site, "--numbers", "1000000000000000000", "--series", "s" },
            "Error: --numbers takes FIRST or FIRST-LAST, as 1 or 1000-1999, not "
            "1000000000000000000\n" },
        { { "station", site, "--series", "s" },
            "Error: --series names the series of --numbers; give --numbers too\n" },
        { { "send", site, "--port", "/dev/null", "--per-board", "/device.json=" + Template,
              "--numbers", "1", "--save-as", Tree.Path("x.dat") },
            "Error: --save-as and --per-board: each board's image is its own\n" },
    };
    Plug();
    for (const TCase& test : cases) {
        const TRunResult run = RunTavoHere(test.Args, Roots);
        EXPECT_EQ(run.Status, 1) << test.Error;
        EXPECT_EQ(run.Err.substr(0, test.Error.size()), test.Error) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(RunTavoHere({ "station", "--series", "/device.json", "--next" }, Roots).Err,
        "tavo: the series /device.json has given no number yet\n");
}

// send gives one board the same; --json carries what it got. A board too
// small for the file at its longest fails before it takes a number.
TEST_F(TavoPerBoard, SendGivesOneBoardItsOwn)
{
    const TBoardThread& board = Plug();
    const TBoardThread& small = Plug(1024);
    const std::vector<Text> send { "send", Tree.Path("site"), "--per-board",
        "/device.json=" + Template, "--numbers", "7", "--port" };
    TRunResult run = RunTavoHere(
        { send[0], send[1], send[2], send[3], send[4], send[5], send[6], small.Device() }, Roots);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(" with /device.json at its longest, does not fit a 1024 byte EEPROM"),
        Text::npos)
        << run.Err;

    run = RunTavoHere(
        { send[0], send[1], send[2], send[3], send[4], send[5], send[6], board.Device(), "--json" },
        Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<Text> lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 2U);
    const auto done = ParseJson(lines[lines.size() - 2]);
    ASSERT_TRUE(done) << lines[lines.size() - 2];
    EXPECT_EQ(Plain(done->Members.at("event").String), "done");
    EXPECT_EQ(Plain(done->Members.at("number").String), "7");
    EXPECT_EQ(Plain(done->Members.at("fields").Members.at("number").String), "7");
    EXPECT_EQ(Plain(done->Members.at("fields").Members.at("port").String), board.Device());
    EXPECT_NE(run.Err.find(board.Device() + ": unit 00007 loaded\n"), Text::npos) << run.Err;
    EXPECT_NE(Eeproms()[0].find(Body("00007", board.Device())), Text::npos);
}

namespace {

// The example lines of the station's log in the manual page, as JSON.
std::vector<TJsonValue> ManualLogExample()
{
    const Text page = ReadFile(TAVO_MANUAL);
    const size_t section = page.find("\n.SS \"tavo station\"\n");
    const size_t start = page.find("\n.EX\n", section) + 5;
    const size_t end = page.find("\n.EE\n", start);
    std::vector<TJsonValue> lines;
    for (Text line : Lines(page.substr(start, end + 1 - start))) {
        for (size_t at; (at = line.find("\\-")) != Text::npos;)
            line.replace(at, 2, "-");
        if (auto value = ParseJson(line))
            lines.push_back(*value);
    }
    return lines;
}

std::set<Text> Keys(const TJsonValue& value)
{
    std::set<Text> keys;
    for (const auto& [key, member] : value.Members)
        keys.insert(key);
    return keys;
}

} // namespace

// Each line of the log has the keys of the manual's example, its fields too.
TEST_F(TavoPerBoard, TheLogHasTheManualsKeys)
{
    const std::vector<TJsonValue> example = ManualLogExample();
    ASSERT_EQ(example.size(), 2U);
    const TBoardThread& board = Plug();
    const Text log = Tree.Path("boards.jsonl");
    const TRunResult run
        = RunTavoHere({ "station", Tree.Path("site"), "--per-board", "/device.json=" + Template,
                          "--numbers", "417", "--count", "1", "--log", log },
            Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<Text> lines = Lines(ReadFile(log));
    ASSERT_EQ(lines.size(), 2U);
    for (size_t i = 0; i < 2; ++i) {
        const auto line = ParseJson(lines[i]);
        ASSERT_TRUE(line) << lines[i];
        EXPECT_EQ(Keys(*line), Keys(example[i])) << lines[i];
        EXPECT_EQ(Keys(line->Members.at("fields")), Keys(example[i].Members.at("fields")));
        EXPECT_EQ(Plain(line->Members.at("result").String),
            Plain(example[i].Members.at("result").String));
        EXPECT_EQ(Plain(line->Members.at("number").String), "417");
        EXPECT_EQ(Plain(line->Members.at("fields").Members.at("port").String), board.Device());
    }
}

// A range ends the station once its last number is given: no more boards
// are begun than it has numbers for, and the status is 0.
TEST_F(TavoPerBoard, ARangeEndsAtItsLast)
{
    for (int i = 0; i < 3; ++i)
        Plug();
    const TRunResult run = RunTavoHere({ "station", Tree.Path("site"), "--per-board",
                                           "/device.json=" + Template, "--numbers", "5-6" },
        Roots);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "Every number up to 6 is given\n2 loaded, 0 failed, 0 in progress\n");
    EXPECT_NE(
        run.Err.find("Each board gets /device.json of its own; next unit 00005\n"), Text::npos)
        << run.Err;
    EXPECT_NE(run.Err.find(": unit 00005 loaded, "), Text::npos) << run.Err;
    EXPECT_NE(run.Err.find(": unit 00006 loaded, "), Text::npos) << run.Err;
    EXPECT_EQ(RunTavoHere({ "station", "--series", "/device.json", "--next" }, Roots).Out, "7\n");
}

// A board that fails after its first pages keeps its number: the log says
// "failed" with it, and no later board gets it.
TEST_F(TavoPerBoard, AFailedBoardKeepsItsNumber)
{
    TFakeBoard failing(TFakeBoard::TReply::Size(4));
    failing.Vanish(1 + 3 * 35); // the probe and three pages
    const TBoardRegistration plugged(Roots.Boards, failing.DevicePath());
    Plug();
    const Text log = Tree.Path("boards.jsonl");
    const TRunResult run = RunTavoHere({ "station", Tree.Path("site"), "--numbers", "1", "--series",
                                           "tray", "--count", "1", "--log", log },
        Roots);
    EXPECT_EQ(run.Status, 1) << run.Err;
    std::map<Text, std::set<Text>> numbers; // by result
    for (const Text& line : Lines(ReadFile(log))) {
        const auto value = ParseJson(line);
        ASSERT_TRUE(value) << line;
        numbers[Plain(value->Members.at("result").String)].insert(
            Plain(value->Members.at("number").String));
    }
    EXPECT_EQ(numbers["taken"], (std::set<Text> { "1", "2" }));
    ASSERT_EQ(numbers["failed"].size(), 1U);
    ASSERT_EQ(numbers["loaded"].size(), 1U);
    EXPECT_NE(*numbers["failed"].begin(), *numbers["loaded"].begin());
    EXPECT_EQ(RunTavoHere({ "station", "--series", "tray", "--next" }, Roots).Out, "3\n");
}
