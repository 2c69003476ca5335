#include "CliFixture.h"
#include "framework/BoardRegistry.h"
#include "support/RawHttp.h"
#include "support/TFakeBoard.h"
#include "support/TScriptedWeb.h"

#include "support/JsonParse.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// An event's shape: its keys in order, each with the kind of its value;
// null matches any kind, as the manual's examples may show either.
using TShape = std::vector<std::pair<Text, TJsonValue::TKind>>;

TShape ShapeOf(const Text& line)
{
    const auto parsed = ParseJson(line);
    EXPECT_TRUE(parsed && parsed->Kind == TJsonValue::TKind::Object) << line;
    TShape shape;
    if (!parsed)
        return shape;
    // The reader keeps members by name; the line's own order is read from
    // the text.
    size_t at = 0;
    for (;;) {
        at = line.find("\": ", at);
        if (at == Text::npos)
            break;
        const size_t start = line.rfind('"', at - 1);
        const Text key = line.substr(start + 1, at - start - 1);
        at += 3;
        const auto member = parsed->Members.find(key);
        if (member != parsed->Members.end())
            shape.emplace_back(key, member->second.Kind);
    }
    return shape;
}

bool SameShape(const TShape& a, const TShape& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first
            || (a[i].second != b[i].second && a[i].second != TJsonValue::TKind::Null
                && b[i].second != TJsonValue::TKind::Null))
            return false;
    return true;
}

Text EventName(const Text& line)
{
    const auto parsed = ParseJson(line);
    if (!parsed || parsed->Members.count("event") == 0)
        return {};
    const std::u32string& name = parsed->Members.at("event").String;
    return Text(name.begin(), name.end()); // event names are ASCII
}

// The manual's example lines under JSON EVENTS, as a reader sees them.
std::vector<Text> ManualExamples()
{
    std::ifstream in(TAVO_MANUAL);
    std::vector<Text> examples;
    bool inSection = false;
    Text line;
    while (std::getline(in, line)) {
        if (line.rfind(".SH ", 0) == 0)
            inSection = line == ".SH JSON EVENTS";
        if (!inSection || line.rfind("{\"event\"", 0) != 0)
            continue;
        Text plain;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()
                && (line[i + 1] == '-' || line[i + 1] == 'e')) {
                plain += line[i + 1] == '-' ? '-' : '\\';
                ++i;
            } else {
                plain += line[i];
            }
        }
        examples.push_back(plain);
    }
    return examples;
}

} // namespace

// Every event the commands print has the shape of one of the manual's
// examples of that event, and every example is one the commands print.
TEST(TavoJsonEvents, ShapesAreTheManualsExamples)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    const Text site = tree.Path("site");
    const TPortRoots roots = TPortRoots::Under(tree.Path("system"));
    tree.Dir("system");
    TFakeBoard board(TFakeBoard::TReply::Size(4));
    TFakeBoard loaded(TFakeBoard::TReply::Size(4));
    TFakeBoard silent(TFakeBoard::TReply::None());
    const TBoardRegistration first(roots.Boards, silent.DevicePath());
    const TBoardRegistration second(roots.Boards, loaded.DevicePath());

    const TScriptedWeb web([](const Text&, int socket) {
        SendAll(socket, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    });

    struct TRun {
        std::vector<Text> Args;
        int Status;
    } runs[] = {
        { { "build", site, "-o", tree.Path("site.dat"), "--json" }, 0 },
        { { "send", site, "--port", board.DevicePath(), "--json" }, 0 },
        { { "send", site, "--port", tree.Path("nothing"), "--json", "-q" }, 1 },
        { { "send", tree.Path("nosuch"), "--port", board.DevicePath(), "--json" }, 1 },
        { { "station", site, "--count", "1", "--json", "--log", tree.Path("log") }, 0 },
        { { "verify", site, "http://127.0.0.1:1/", "--json", "--connect-timeout", "1" }, 1 },
        // A web side that serves nothing of the site fails the look after
        // the load and the one after the repair.
        { { "send", site, "--port", board.DevicePath(), "--since", "last", "--verify", web.Url(),
              "--json" },
            1 },
    };
    std::map<Text, std::vector<TShape>> printed;
    for (const TRun& run : runs) {
        const TRunResult result = RunTavoHere(run.Args, roots);
        SCOPED_TRACE(run.Args[0] + " " + result.Err);
        EXPECT_EQ(result.Status, run.Status);
        for (const Text& line : Lines(result.Out))
            printed[EventName(line)].push_back(ShapeOf(line));
        // The human lines went to stderr, or nowhere with -q.
        EXPECT_EQ(result.Err.empty(), run.Args.back() == "-q");
    }

    std::set<Text> shown;
    for (const Text& example : ManualExamples()) {
        shown.insert(EventName(example));
        const auto& shapes = printed[EventName(example)];
        EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(),
            [&](const TShape& shape) { return SameShape(shape, ShapeOf(example)); }))
            << "no command printed the shape of " << example;
    }
    const auto examples = ManualExamples();
    for (const auto& [name, shapes] : printed) {
        EXPECT_TRUE(shown.count(name)) << name << " has no example";
        for (const TShape& shape : shapes)
            EXPECT_TRUE(std::any_of(examples.begin(), examples.end(),
                [&](const Text& example) {
                    return EventName(example) == name && SameShape(shape, ShapeOf(example));
                }))
                << "a " << name << " event unlike the manual's";
    }

    // The log holds the done event's record, whole.
    std::ifstream log(tree.Path("log"));
    Text record;
    ASSERT_TRUE(std::getline(log, record));
    EXPECT_EQ(record.substr(0, 9), "{\"time\": ");
    EXPECT_NE(record.find("\"result\": \"loaded\""), Text::npos) << record;
}
