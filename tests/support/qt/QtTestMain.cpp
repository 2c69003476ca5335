#include "support/TOwnFolders.h"

#include <QApplication>
#include <gtest/gtest.h>

// The application object must outlive every window and go before the
// statics of Qt do, so it lives on main's stack.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TOwnFolders folders;
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
