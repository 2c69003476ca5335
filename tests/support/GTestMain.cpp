#include "support/TOwnFolders.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    const TOwnFolders folders;
    return RUN_ALL_TESTS();
}
