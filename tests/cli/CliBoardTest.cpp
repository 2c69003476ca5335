#include "CliFixture.h"
#include "support/InChild.h"
#include "support/RawProbe.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// --size takes a whole number as the option reads one, in any base C
// writes, and the board announces it.
TEST(TavoBoard, SizeIsAWholeNumberInAnyBase)
{
    struct TCase {
        Text Size;
        Text Announced;
    } const cases[] = {
        { "1024", Text("\x23\x04", 2) }, { "0x400", Text("\x23\x04", 2) },
        { "01000", Text("\x23\x02", 2) }, // octal: 512
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Size);
        TTavoBoard board({ "--size", c.Size, "-q" });
        const int device = ::open(board.Device().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(device, 0);
        EXPECT_EQ(RawProbe(device), c.Announced);
        ::close(device);
        EXPECT_EQ(board.Stop(), 0);
    }
}

// A disk that fills under the board (here a file size limit at the EEPROM
// file's first KiB) no longer ends it mid-download: the send completes, and
// the board's exit status tells a script that its file lags behind.
TEST(TavoBoard, AFileThatTakesNoMorePagesLeavesTheSendWholeAndTheStatus1)
{
    TFixtureTree tree;
    WriteSite(tree);
    ASSERT_GT(CoreImage(tree.Path("site")).size(), 1024u);
    const Text file = tree.File("eeprom.bin", Text(2048, '\xEE'));
    const Text outcome = WithFileSizeLimit(1024, [&] {
        TTavoBoard board({ "--eeprom", file, "-q" });
        const TRunResult sent
            = RunTavoHere({ "send", tree.Path("site"), "--port", board.Device() });
        return "send " + std::to_string(sent.Status) + ", board " + std::to_string(board.Stop());
    });
    EXPECT_EQ(outcome, "send 0, board 1");
}

} // namespace
