#include "support/TFixtureTree.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// The application object must outlive every window and go before the
// statics of Qt do, so it lives on main's stack.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Loads remember their boards: never in the user's own state folder.
    const TFixtureTree state;
    ::setenv("XDG_STATE_HOME", state.Root().c_str(), 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
