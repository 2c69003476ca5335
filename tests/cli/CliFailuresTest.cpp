#include "CliFixture.h"
#include "support/InChild.h"
#include "support/TFakePortTree.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Failures: status 1 and, where the window fails the same way, its text.
TEST(TavoCommandLine, FailuresGiveStatus1AndTheWindowsTexts)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    tree.Dir("empty");
    const Text image = tree.File("image.dat", CoreImage(tree.Path("site")));
    const Text userLink = tree.Link(image, "qv");
    struct TCase {
        std::vector<Text> Args;
        Text Error; // the first line of stderr
        Text Detail = {}; // how the explanation below it begins; none when empty
    } cases[] = {
        { { "scan", tree.Path("missing") },
            "Error: Cannot read folder " + tree.Path("missing") + "\n", "no such folder\n" },
        // The cause, and the folder beside it whose name is near.
        { { "build", tree.Path("sitee"), "-o", tree.Path("x.dat") },
            "Error: Cannot read folder " + tree.Path("sitee") + "\n",
            "no such folder; did you mean " + tree.Path("site") + "?" },
        { { "scan", image }, "Error: Cannot read folder " + image + "\n",
            "it is a file, not a folder" },
        { { "preview", tree.Path("sitee") },
            "Error: Cannot read folder " + tree.Path("sitee") + "\n",
            "no such folder; did you mean " + tree.Path("site") + "?" },
        // A page of the site given as SOURCE.
        { { "send", tree.Path("site/a.htm"), "--port", "Com2" },
            "Error: " + tree.Path("site/a.htm")
                + " is not a valid image: image of 1 bytes is shorter than its 512-byte table\n",
            "SOURCE is the site's folder or an image file made by tavo build\n" },
        { { "build", tree.Path("empty"), "-o", tree.Path("x.dat") },
            "Error: No files found in " + tree.Path("empty") + "\n" },
        { { "build", tree.Path("site"), "-o", tree.Path("no/such/x.dat") },
            "Cannot create file " + tree.Path("no/such/x.dat") + "\n",
            "Could not create a new file in " + tree.Path("no/such") + ": " },
        { { "dump", tree.Path("missing.dat") },
            "Cannot open file " + tree.Path("missing.dat") + "\n" },
        { { "send", tree.Path("missing.dat"), "--port", "Com2" },
            "Cannot open file " + tree.Path("missing.dat") + "\n" },
        // A folder that is not there, named as scan and build name it.
        { { "send", tree.Path("no/such/site"), "--port", "Com2" },
            "Error: Cannot read folder " + tree.Path("no/such/site") + "\n", "no such folder\n" },
        { { "send", image, "--port", tree.Path("no-such-tty") },
            "Error accessing specified device (Error: 2) \n",
            tree.Path("no-such-tty") + " does not exist. " },
        { { "send", image, "--port", image }, "Invalid device handle, access denied (Error: -1) \n",
            image + " is not a serial port (not even a device). " },
        { { "board", "--eeprom", tree.Path("site") },
            "Cannot open file " + tree.Path("site") + "\n",
            "Could not open " + tree.Path("site") + ": Is a directory." },
        { { "board", "--eeprom", image },
            "Error: EEPROM file " + image
                + " holds 622 bytes, not a multiple of 256 from 256 to 65280\n" },
        { { "board", "--link", userLink },
            "Error: Cannot create link " + userLink + " (Error: 17) \n",
            userLink + " is a link to " + image + ", not this board's link" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
        const TRunResult run = RunTavoHere(c.Args);
        EXPECT_EQ(run.Status, 1);
        const size_t lineEnd = run.Err.find('\n');
        EXPECT_EQ(run.Err.substr(0, lineEnd + 1), c.Error);
        const Text detail = lineEnd == Text::npos ? Text() : run.Err.substr(lineEnd + 1);
        if (c.Detail.empty()) {
            EXPECT_EQ(detail, "");
        } else {
            EXPECT_EQ(detail.rfind(c.Detail, 0), 0u) << detail;
            EXPECT_EQ(detail.find('\n'), detail.size() - 1) << "one line";
        }
    }
}

// A port or file name in a message reaches the terminal with its control
// bytes and hiding characters escaped; the line breaks between message and
// explanation stay.
TEST(TavoCommandLine, NamesInMessagesCannotDriveTheTerminal)
{
    TFixtureTree tree;
    tree.File("site/a.htm", "a");
    const Text image = tree.File("image.dat", CoreImage(tree.Path("site")));
    const TFakePortTree ports;
    const TRunResult send
        = RunTavoHere({ "send", image, "--port", tree.Path("nul\x1B[2Jl") }, ports.Roots());
    EXPECT_EQ(send.Status, 1);
    EXPECT_EQ(send.Err,
        "Error accessing specified device (Error: 2) \n" + tree.Path("nul\\x1B[2Jl")
            + " does not exist. Serial ports here: " + ports.Listed() + ".\n");

    const TRunResult scan = RunTavoHere({ "scan", tree.Path("\xE2\x80\xAElmth.exe") });
    EXPECT_EQ(scan.Status, 1);
    EXPECT_EQ(scan.Err,
        "Error: Cannot read folder " + tree.Path("\\xE2\\x80\\xAElmth.exe") + "\nno such folder\n");
}

// -o into a folder this user may not write names the folder whole and what
// to do, as the window does for Test.dat. Root writes everywhere: the build
// runs in a child that has given up root.
TEST(TavoCommandLine, AnUnwritableOutputFolderIsNamedWithWhatToDo)
{
    TFixtureTree tree;
    ASSERT_EQ(::chmod(tree.Root().c_str(), 0755), 0);
    tree.File("site/a.htm", "a");
    const Text locked = tree.Dir("locked");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::optional<Text> got = InChild([&]() -> Text {
        if (!GiveUpRoot())
            return "cannot give up root";
        return RunTavoHere({ "build", tree.Path("site"), "-o", locked + "/x.dat" }).Err;
    });
    EXPECT_EQ(got.value_or("child failed"),
        "Cannot create file " + locked + "/x.dat\n" + locked
            + " is not writable: name an -o file in a folder you can write\n");
}

} // namespace
