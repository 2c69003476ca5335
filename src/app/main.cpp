#include "app/TMainForm.h"
#include "app/TQtMessageBoxes.h"
#include "framework/Exception.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The command line is Qt's alone; the tool reads none of it.
    QApplication application(argc, argv);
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
