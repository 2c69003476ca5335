#include "cli/Commands.h"
#include "cli/TavoMain.h"
#include "framework/Text.h"
#include "support/Bytes.h"
#include "support/RunTavoHere.h"
#include "support/TFixtureTree.h"
#include "support/TWorkingFolder.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// troff takes a plain "-" for a hyphen, which man may break a line at.
Text Troff(const Text& option)
{
    Text escaped;
    for (char c : option)
        escaped += c == '-' ? Text("\\-") : Text(1, c);
    return escaped;
}

// The long options of a command, with their dashes; --help, which every
// command has, is described once.
std::vector<Text> LongOptions(const CLI::App& command)
{
    std::vector<Text> names;
    for (const CLI::Option* option : command.get_options())
        if (option != command.get_help_ptr())
            for (const std::string& name : option->get_lnames())
                names.push_back("--" + name);
    return names;
}

std::vector<const CLI::App*> Commands(const CLI::App& app)
{
    return app.get_subcommands([](const CLI::App*) { return true; });
}

Text Replaced(Text text, const Text& from, const Text& to)
{
    for (size_t at = text.find(from); at != Text::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The page's examples (.EX to .EE), each as the lines man shows.
std::vector<std::vector<Text>> Examples(const Text& page)
{
    std::vector<std::vector<Text>> examples;
    bool inExample = false;
    std::istringstream in(page);
    for (Text line; std::getline(in, line);) {
        if (line == ".EX" || line == ".EE") {
            inExample = line == ".EX";
            if (inExample)
                examples.emplace_back();
        } else if (inExample) {
            examples.back().push_back(
                Replaced(Replaced(Replaced(Replaced(line, "\\-", "-"), "\\(->", "→"), "\\&", ""),
                    "\\e", "\\"));
        }
    }
    return examples;
}

std::vector<Text> Words(const Text& line)
{
    std::vector<Text> words;
    std::istringstream in(line);
    for (Text word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

// A command or option added to the program and not to its manual page: each
// command has a section of its own and names its every long option there.
TEST(TavoManual, DescribesEveryCommandAndOption)
{
    std::ostringstream out;
    TConsole console(out, out, false);
    TCommands commands(console);
    const std::unique_ptr<CLI::App> app = MakeTavoApp(commands);
    const Text page = ReadFile(TAVO_MANUAL);
    const size_t firstCommand = page.find("\n.SS ");
    for (const Text& option : LongOptions(*app))
        EXPECT_NE(page.substr(0, firstCommand).find(Troff(option)), Text::npos) << option;

    ASSERT_FALSE(Commands(*app).empty());
    for (const CLI::App* command : Commands(*app)) {
        const Text heading = "\n.SS \"tavo " + command->get_name() + "\"\n";
        const size_t start = page.find(heading);
        ASSERT_NE(start, Text::npos) << heading;
        const size_t end = page.find("\n.S", start + heading.size());
        const Text section = page.substr(start, end - start);
        for (const Text& option : LongOptions(*command))
            EXPECT_NE(section.find(Troff(option)), Text::npos)
                << option << " of tavo " << command->get_name();
    }
}

// The same for bash completion, which offers every command and its options.
TEST(TavoManual, CompletionOffersEveryCommandAndOption)
{
    std::ostringstream out;
    TConsole console(out, out, false);
    TCommands commands(console);
    const std::unique_ptr<CLI::App> app = MakeTavoApp(commands);
    const Text script = ReadFile(TAVO_COMPLETION);
    const auto offers = [&script](const Text& word) {
        const auto inWord
            = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
        for (size_t at = script.find(word); at != Text::npos; at = script.find(word, at + 1)) {
            const size_t end = at + word.size();
            if ((at == 0 || !inWord(script[at - 1]))
                && (end == script.size() || !inWord(script[end])))
                return true;
        }
        return false;
    };
    for (const CLI::App* command : Commands(*app)) {
        EXPECT_TRUE(offers(command->get_name())) << command->get_name();
        for (const Text& option : LongOptions(*command))
            EXPECT_TRUE(offers(option)) << option << " of tavo " << command->get_name();
    }
}

// The example scan lists as many files as the build beside it counts, each
// as the program prints it, and the build's shared slot as the scan shows it.
TEST(TavoManual, ExampleScanAgreesWithItsBuild)
{
    const Text page = ReadFile(TAVO_MANUAL);
    const Text scan = "$ tavo scan site\n";
    const size_t start = page.find(scan);
    ASSERT_NE(start, Text::npos);
    const size_t build = page.find("$ tavo build site", start);
    std::istringstream lines(page.substr(start + scan.size(), build - start - scan.size()));
    std::vector<Text> listed;
    for (Text line; std::getline(lines, line);) {
        if (line.starts_with("tavo: "))
            continue; // a note on stderr
        EXPECT_EQ(line.size() > 4 && std::isxdigit(static_cast<unsigned char>(line[0]))
                && std::isxdigit(static_cast<unsigned char>(line[1])) && line.substr(2, 2) == ":/",
            true)
            << line;
        listed.push_back(line);
    }
    const size_t files = page.find("files=", build);
    ASSERT_NE(files, Text::npos);
    EXPECT_EQ(std::stoul(page.substr(files + 6)), listed.size());
    const size_t collisions = page.find("collisions=", files) + 11;
    const Text shared = page.substr(collisions, page.find('\n', collisions) - collisions);
    const Text slot = shared.substr(0, 3); // "69:"
    for (size_t at = 3, end = 0; at < shared.size(); at = end + 1) {
        end = std::min(shared.find(',', at), shared.size());
        const Text line = slot + shared.substr(at, end - at);
        EXPECT_NE(std::find(listed.begin(), listed.end(), line), listed.end()) << line;
    }
}

// The examples that need no board, run as the page shows them, on the site
// its own example commands make: the lines shown are the program's, notes
// ("tavo: ...") on stderr and the rest on stdout.
TEST(TavoManual, ExamplesWithoutABoardPrintWhatTheProgramPrints)
{
    const std::vector<std::vector<Text>> examples = Examples(ReadFile(TAVO_MANUAL));
    TFixtureTree tree;
    const TWorkingFolder here(tree.Root());
    const Text echo = "echo '";
    for (const std::vector<Text>& lines : examples)
        for (const Text& line : lines)
            if (line.starts_with(echo) && line.find("' > site/") != Text::npos) {
                const size_t end = line.rfind("' > ");
                tree.File(line.substr(end + 4), line.substr(echo.size(), end - echo.size()) + "\n");
            }

    int run = 0;
    for (const std::vector<Text>& lines : examples)
        for (size_t at = 0; at < lines.size(); ++at) {
            std::vector<Text> args = Words(lines[at]);
            if (args.size() < 3 || args[0] != "$" || args[1] != "tavo"
                || (args[2] != "scan" && args[2] != "build" && args[2] != "dump"))
                continue;
            const Text command = lines[at];
            args.erase(args.begin(), args.begin() + 2);
            const bool quiet = args.back() == "2>/dev/null";
            if (quiet)
                args.pop_back();
            Text out;
            Text err;
            while (at + 1 < lines.size() && !lines[at + 1].starts_with("$ ")) {
                const Text& shown = lines[++at];
                (shown.starts_with("tavo: ") ? err : out) += shown + "\n";
            }
            const TRunResult result = RunTavoHere(args);
            EXPECT_EQ(result.Out, out) << command;
            if (!quiet) {
                EXPECT_EQ(result.Err, err) << command;
            }
            ++run;
        }
    EXPECT_GE(run, 5); // scan, build and dump, and build's JSON events
}
