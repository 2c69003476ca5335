#include "app/AppArguments.h"
#include "app/TMainForm.h"
#include "app/TQtMessageBoxes.h"
#include "framework/Exception.h"
#include "framework/TemporaryCleanup.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto status = AnswerArguments(argc, argv, std::cout, std::cerr))
        return *status;
    // Closing the session mid-save must not leave Test.dat's temporary behind.
    const TTemporaryCleanup cleanup;
    QApplication application(argc, argv);
    // Lets a Wayland shell match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("tavosend");
    TQtMessageBoxes boxes;
    SetMessageBoxes(&boxes);
    try {
        TMainForm form;
        MainForm = &form;
        form.show();
        QApplication::exec();
        MainForm = nullptr;
    } catch (const Exception& e) {
        ShowException(e.Message(), e.Detail());
    }
    SetMessageBoxes(nullptr);
    return 0;
}
