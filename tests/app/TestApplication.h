#pragma once

#include <QApplication>

// Window tests share one application object, made on first use, on Qt's
// offscreen platform unless another was asked for.
inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "tavosend";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}
