#include "framework/Exception.h"
#include "framework/MessageBoxes.h"
#include "framework/TemporaryCleanup.h"
#include "framework/WideTextWin32.h"
#include "win32/BoxesWin32.h"
#include "win32/MainViewWin32.h"
#include "window/TMainForm.h"
#include "window/WindowArguments.h"

#include <commctrl.h>
#include <shellapi.h>
#include <sstream>

namespace {

// tavosend's options as on Linux (--web, --help, --version), read from the
// wide command line. A window program has no console: the help, the version
// or a mistake show in a box, and the program ends with their status.
TWindowArguments ReadArguments()
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<Text> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(Narrow(wide[i]));
    ::LocalFree(wide);
    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const Text& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    const TWindowArguments read
        = ReadWindowArguments(static_cast<int>(arguments.size()), argv.data(), out, err);
    if (read.Status) {
        Text said = *read.Status == 0 ? out.str() : err.str();
        while (!said.empty() && said.back() == '\n')
            said.pop_back();
        ShowMessageBox(
            nullptr, *read.Status == 0 ? TBoxKind::Information : TBoxKind::Error, said, {});
    }
    return read;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    const TWindowArguments arguments = ReadArguments();
    if (arguments.Status)
        return *arguments.Status;
    const INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS };
    ::InitCommonControlsEx(&controls);
    // Logging off mid-save must not leave Test.dat's temporary behind.
    const TTemporaryCleanup cleanup;
    try {
        // The view outlives the form, so that FormDestroy runs while every
        // control still exists.
        TMainView view;
        TMainForm form(view, arguments.Options);
        MainForm = &form;
        view.SetForm(&form);
        view.Show(showCommand);
        view.Run();
        view.SetForm(nullptr);
        MainForm = nullptr;
    } catch (const Exception& e) {
        ShowMessageBox(
            nullptr, TBoxKind::StandardError, StandardErrorText(e.Message()), e.Detail());
    }
    return 0;
}
