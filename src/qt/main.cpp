#include "framework/Exception.h"
#include "framework/TemporaryCleanup.h"
#include "qt/QtOptions.h"
#include "qt/TQtMessageBoxes.h"
#include "qt/TQtWindow.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    const TWindowArguments arguments
        = ReadWindowArguments(argc, argv, std::cout, std::cerr, QtOptions());
    if (arguments.Status)
        return *arguments.Status;
    // Closing the session mid-save must not leave Test.dat's temporary behind.
    const TTemporaryCleanup cleanup;
    QApplication application(argc, argv);
    // Lets a Wayland shell match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("tavosend");
    TQtMessageBoxes boxes;
    SetMessageBoxes(&boxes);
    try {
        TQtWindow window(arguments.Options);
        MainForm = &window.Form();
        window.show();
        QApplication::exec();
        MainForm = nullptr;
    } catch (const Exception& e) {
        ShowException(e.Message(), e.Detail());
    }
    SetMessageBoxes(nullptr);
    return 0;
}
