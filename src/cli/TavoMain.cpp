#include "cli/TavoMain.h"

#include "cli/Commands.h"
#include "cli/PlatformWords.h"
#include "framework/NearestWord.h"
#include "framework/TemporaryCleanup.h"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>

namespace {

// The names a mistyped word may have meant: the commands of the program, or
// the options of a command (or of the program).
std::vector<Text> KnownNames(const CLI::App& app, bool options)
{
    std::vector<Text> names;
    if (!options) {
        for (const CLI::App* command : app.get_subcommands({}))
            names.push_back(command->get_name());
        return names;
    }
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

// "\ndid you mean "send"?" when a known name is near word, else nothing.
Text Suggestion(const Text& word, const std::vector<Text>& known)
{
    const Text guess = NearestWord(word, known);
    return guess.empty() ? Text() : "\ndid you mean \"" + guess + "\"?";
}

// "\ndid you mean ..." for a command: the words other tools use for ours
// first, then the nearest spelling.
Text CommandSuggestion(const Text& word, const CLI::App& app)
{
    static const std::map<Text, Text> synonyms { { "flash", "send" }, { "upload", "send" },
        { "write", "send" }, { "load", "send" }, { "list", "ports" } };
    const auto synonym = synonyms.find(word);
    if (synonym != synonyms.end())
        return "\ndid you mean \"" + synonym->second + "\"?";
    return Suggestion(word, KnownNames(app, false));
}

// CLI11 reports a word it does not know only as something left over: a
// misspelt command as "A subcommand is required", an unknown option as "not
// expected". Names what was not understood, and what it may have meant, or
// gives nothing to keep CLI11's own message.
Text UnknownArgument(const CLI::App& app, const CLI::ParseError& error)
{
    const std::vector<CLI::App*> commands = app.get_subcommands();
    // Left over before the command is the program's; after it, the command's.
    Text program = "tavo";
    const CLI::App* owner = &app;
    std::vector<std::string> extras = app.remaining();
    if (extras.empty() && !commands.empty()) {
        owner = commands.front();
        program += " " + owner->get_name();
        extras = owner->remaining();
    }
    if (extras.empty())
        return {};
    const Text& first = extras.front();
    const bool isOption = first.size() > 1 && first[0] == '-';
    const bool missing = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
    if (!missing && !dynamic_cast<const CLI::ExtrasError*>(&error))
        return {};
    // A misspelt option often leaves a required one missing (-0 for -o): the
    // misspelling is what to mend.
    if (isOption)
        return program + ": unknown option \"" + first + "\""
            + Suggestion(first, KnownNames(*owner, true));
    if (missing && commands.empty())
        return "tavo: unknown command \"" + first + "\"" + CommandSuggestion(first, app);
    return {};
}

// "tavo help [COMMAND]" is "tavo [COMMAND] --help": the same text, from the
// same place. Anything else is left as it came.
std::vector<const char*> HelpAsOption(int argc, const char* const* argv, const CLI::App& app)
{
    std::vector<const char*> args(argv, argv + argc);
    // -? and /? are how Windows programs are asked, after a command too.
    for (const char*& arg : args)
        if (Text(arg) == "-?" || Text(arg) == "/?")
            arg = "--help";
    if (argc < 2 || Text(argv[1]) != "help" || argc > 3)
        return args;
    if (argc == 2)
        return { argv[0], "--help" };
    const Text topic = argv[2];
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->get_name() == topic)
            return { argv[0], argv[2], "--help" };
    return args;
}

void AddHelpCommand(CLI::App& app, TCommands& commands)
{
    auto topic = std::make_shared<Text>();
    CLI::App* command = app.add_subcommand("help", "Show the help of the program or of a command");
    command->footer("The same as \"tavo --help\", or with COMMAND as \"tavo COMMAND --help\".");
    command->add_option("COMMAND", *topic, "the command to show the help of");
    // Only a COMMAND that is none of the program's gets here.
    commands.OnRun(*command, [topic, command, &commands] {
        commands.Console.Error("tavo: unknown command \"" + *topic + "\""
            + CommandSuggestion(*topic, *command->get_parent())
            + "\nRun with --help for more information.");
        return ExitUsage;
    });
}

} // namespace

std::unique_ptr<CLI::App> MakeTavoApp(TCommands& commands)
{
    auto app = std::make_unique<CLI::App>(
        "Loads a small web site into the EEPROM of a QV web-server board, "
        "shows what an image holds, and stands in for a board.",
        "tavo");
    // A path such as /tmp/site is a file, never an option, on Windows too;
    // the commands copy this as they are added.
    app->allow_windows_style_options(false);
    app->set_version_flag("--version", "tavo " TAVO_VERSION);
    app->require_subcommand(1);
    app->footer(ManualWords());
    AddScanCommand(*app, commands);
    AddBuildCommand(*app, commands);
    AddSendCommand(*app, commands);
    AddStationCommand(*app, commands);
    AddDumpCommand(*app, commands);
    AddBoardCommand(*app, commands);
    AddPortsCommand(*app, commands);
    AddBoardsCommand(*app, commands);
    AddPreviewCommand(*app, commands);
    AddVerifyCommand(*app, commands);
    AddHelpCommand(*app, commands);
    return app;
}

int TavoMain(int argc, const char* const* argv, TConsole& console)
{
    return TavoMain(argc, argv, console, PortRoots());
}

int TavoMain(int argc, const char* const* argv, TConsole& console, const TPortRoots& roots)
{
    // A build stopped mid-write must not leave its temporary for the next scan.
    const TTemporaryCleanup cleanup;
    TCommands commands(console, roots);
    const std::unique_ptr<CLI::App> app = MakeTavoApp(commands);
    const std::vector<const char*> args = HelpAsOption(argc, argv, *app);
    for (size_t i = 1; i < args.size(); ++i) {
        const Text mistake = QuotedBackslashMistake(args[i]);
        if (!mistake.empty()) {
            console.Error("tavo: " + mistake + "\n(one argument was read as: " + Text(args[i])
                + ")\nRun with --help for more information.");
            return ExitUsage;
        }
    }
    // Without a command the user needs the list of them, as a usage error.
    if (args.size() == 1) {
        console.Usage(app->help());
        return ExitUsage;
    }
    // CLI11 answers --version before it looks at what follows.
    if (args.size() > 2 && Text(args[1]) == "--version") {
        console.Error("tavo: unexpected argument \"" + Text(args[2])
            + "\" after --version\nRun with --help for more information.");
        return ExitUsage;
    }
    try {
        app->parse(static_cast<int>(args.size()), args.data());
    } catch (const CLI::ParseError& e) {
        const Text unknown = UnknownArgument(*app, e);
        if (unknown.empty()) {
            // Help and version come here too, with status 0. CLI11's own
            // message may quote what was typed, so it is escaped as ours are.
            std::ostringstream message;
            const int status = app->exit(e, console.Out(), message);
            console.Usage(message.str());
            return status == 0 ? ExitSuccess : ExitUsage;
        }
        console.Error(unknown + "\nRun with --help for more information.");
        return ExitUsage;
    }
    return commands.RunChosen();
}
