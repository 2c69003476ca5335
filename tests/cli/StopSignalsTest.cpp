#include "cli/StopSignals.h"
#include "framework/TFileStream.h"
#include "support/InChild.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

// The first stop signal asks for a stop and the program goes on; the second
// ends it, and the temporary of a save in progress goes with it.
TEST(StopSignals, TheSecondSignalEndsTheProgramWithoutLeavingATemporary)
{
    TFixtureTree tree;
    const Text out = tree.Dir("out") + "/out.dat";
    const int ended = EndingSignalInChild([&] {
        const TStopSignals stop;
        TFileStream save(out, TFileMode::Create);
        ::raise(SIGTERM);
        if (!StopRequested())
            ::_exit(3);
        ::raise(SIGINT);
    });
    EXPECT_EQ(ended, SIGINT);
    EXPECT_EQ(::rmdir(tree.Path("out").c_str()), 0) << "the folder is left empty";
}

} // namespace
