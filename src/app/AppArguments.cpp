#include "app/AppArguments.h"

#include "framework/OutputField.h"

#include <array>
#include <string_view>

namespace {

const char* const Usage = "Usage: tavosend [--help] [--version] [Qt options]\n"
                          "\n"
                          "Loads a small web site into the EEPROM of a QV web-server board:\n"
                          "one window with \"Find Files\", \"Build Data\" and \"Send Data\".\n"
                          "The command line tool is tavo; see tavosend(1) and tavo(1).\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     print this help and exit\n"
                          "  --version      print the version and exit\n"
                          "Qt's own options (-platform NAME, -style NAME, ...) go to Qt.\n";

// The options QApplication reads itself; Qt takes them with one dash or two.
constexpr std::array<std::string_view, 14> QtOptionsWithValue = { "platform", "platformpluginpath",
    "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry", "geometry", "qwindowicon",
    "qwindowtitle", "title", "style", "stylesheet", "session", "display" };
constexpr std::array<std::string_view, 5> QtFlags
    = { "reverse", "widgetcount", "nograb", "dograb", "sync" };

template <size_t N> bool OneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    for (std::string_view n : names)
        if (n == name)
            return true;
    return false;
}

} // namespace

std::optional<int> AnswerArguments(
    int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            out << Usage;
            return 0;
        }
        if (arg == "--version") {
            out << "tavosend " << TAVO_VERSION << "\n";
            return 0;
        }
        std::string_view name = arg;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else {
            err << "tavosend: unexpected argument \"" << ShownText(Text(arg)) << "\"\n"
                << "Run with --help for more information.\n";
            return 2;
        }
        // Qt also takes "-style=fusion".
        name = name.substr(0, name.find('='));
        if (OneOf(name, QtFlags))
            continue;
        if (OneOf(name, QtOptionsWithValue)) {
            if (arg.find('=') == std::string_view::npos)
                ++i;
            continue;
        }
        err << "tavosend: unknown option \"" << ShownText(Text(arg)) << "\"\n"
            << "Run with --help for more information.\n";
        return 2;
    }
    return std::nullopt;
}
