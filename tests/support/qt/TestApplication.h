#pragma once

#include <QApplication>

// The window tests' one application object, made by their main().
inline QApplication& TestApplication()
{
    return *static_cast<QApplication*>(QCoreApplication::instance());
}
