#include "framework/Exception.h"
#include "framework/MessageBoxes.h"
#include "framework/TemporaryCleanup.h"
#include "winapp/BoxesWin32.h"
#include "winapp/MainViewWin32.h"
#include "window/TMainForm.h"

#include <commctrl.h>

// The window takes no command line: there is no console to answer on.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand)
{
    const INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS };
    ::InitCommonControlsEx(&controls);
    // Logging off mid-save must not leave Test.dat's temporary behind.
    const TTemporaryCleanup cleanup;
    try {
        // The view outlives the form, so that FormDestroy runs while every
        // control still exists.
        TMainView view;
        TMainForm form(view);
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
