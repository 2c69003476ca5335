#include "CliFixture.h"

namespace {

// The image written into the site's own folder is not packed into the next one.
TEST(TavoScan, TheOutputFileIsLeftOut)
{
    TFixtureTree tree;
    tree.File("site/index.html", "home");
    const Text alone = CoreImage(tree.Path("site"));
    for (const Text& output : { tree.Path("site/out.dat"), tree.Path("site/../site/./out.dat") }) {
        for (int run = 0; run < 2; ++run) {
            const TRunResult build = RunTavoHere({ "build", tree.Path("site"), "-o", output });
            EXPECT_EQ(build.Status, 0) << build.Err;
            EXPECT_EQ(build.Out.rfind("files=1 ", 0), 0u) << build.Out;
            EXPECT_TRUE(ReadFile(output) == alone) << "run " << run << " packed " << output;
        }
    }
    // send saves its copy before it opens the port, which fails here.
    tree.Remove("site/out.dat");
    const Text saved = tree.Path("site/Test.dat");
    for (int run = 0; run < 2; ++run) {
        const TRunResult send = RunTavoHere(
            { "send", tree.Path("site"), "--port", tree.Path("no-tty"), "--save-as", saved });
        EXPECT_EQ(send.Status, 1);
        EXPECT_TRUE(ReadFile(saved) == alone) << "run " << run << " packed " << saved;
    }
}

} // namespace
