#include "window/WindowArguments.h"

#include "framework/OutputField.h"
#include "image/Minifier.h"
#include "window/WindowWords.h"

namespace {

const char* const Usage = "Loads a small web site into the EEPROM of a QV web-server board:\n"
                          "one window with \"Find Files\", \"Build Data\" and \"Send Data\".\n"
                          "The command line tool is tavo; "
                          "%MANUAL%.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     print this help and exit (also -? and /?)\n"
                          "  --version      print the version and exit\n"
                          "  --web          build the image for a browser, as tavo build --web\n"
                          "  --minify       with --web, minify as tavo build --minify does\n";

const TViewOption* FindOption(std::string_view name, const std::vector<TViewOption>& options)
{
    for (const TViewOption& option : options)
        if (option.Name == name)
            return &option;
    return nullptr;
}

int Mistake(std::ostream& err, const char* what, std::string_view arg)
{
    err << "tavosend: " << what << " \"" << ShownText(Text(arg)) << "\"\n"
        << "Run with --help for more information.\n";
    return 2;
}

} // namespace

TWindowArguments ReadWindowArguments(int argc, const char* const* argv, std::ostream& out,
    std::ostream& err, const TViewOptions& view)
{
    TWindowArguments result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // -? and /? are how Windows programs are asked.
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "/?") {
            out << "Usage: tavosend [--help] [--version] [--web [--minify]]";
            if (!view.Kind.empty())
                out << " [" << view.Kind << " options]";
            Text usage = Usage;
            usage.replace(usage.find("%MANUAL%"), 8, ManualPointer());
            out << "\n\n" << usage;
            if (!view.Help.empty())
                out << view.Help << "\n";
            result.Status = 0;
            return result;
        }
        if (arg == "--version") {
            out << "tavosend " << TAVO_VERSION << "\n";
            result.Status = 0;
            return result;
        }
        if (arg == "--web") {
            result.Options.Web = true;
            continue;
        }
        if (arg == "--minify") {
            result.Options.Minify = true;
            continue;
        }
        std::string_view name = arg;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else {
            result.Status = Mistake(err, "unexpected argument", arg);
            return result;
        }
        // "-style=fusion" carries its value.
        name = name.substr(0, name.find('='));
        const TViewOption* option = FindOption(name, view.Options);
        if (!option) {
            result.Status = Mistake(err, "unknown option", arg);
            return result;
        }
        if (option->TakesValue && arg.find('=') == std::string_view::npos)
            ++i;
    }
    if (result.Options.Minify && !result.Options.Web) {
        err << "tavosend: --minify needs --web\nRun with --help for more information.\n";
        result.Status = 2;
    } else if (result.Options.Minify && !MinifierRuns()) {
        // Said before the window opens, not after a build went without it.
        err << "tavosend: " << MinifierMissing() << "\n";
        result.Status = 1;
    }
    return result;
}
