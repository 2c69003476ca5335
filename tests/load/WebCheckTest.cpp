#include "load/WebCheck.h"

#include "image/SiteImage.h"
#include "image/TFileDataReader.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

// A board's web side as the firmware answers from its EEPROM.
THttpGet Serving(const Text& eeprom)
{
    return [&eeprom](const Text& path, size_t limit) {
        const TFileDataReader reader(
            reinterpret_cast<const uint8_t*>(eeprom.data()), static_cast<int64_t>(eeprom.size()));
        const uint16_t at = reader.Slot(TFileRecord::Filename2Reference(path));
        const Text answer = at == 0 ? Text("HTTP/1.1 404 Not Found\r\n\r\n") : reader.Response(at);
        return answer.substr(0, limit);
    };
}

// The board is looked at once; only when it serves something else and the
// load went by what it was thought to hold is the whole image written, and
// looked at again. The status follows the last look.
TEST(WebCheck, ALookThenTheWholeImageAndAnotherLookWhenItFailed)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "hello");
    tree.File("site/a.css", "a { }");
    const TSiteImage site = BuildSite(tree.Path("site"));
    const Text image = Bytes(*site.Image.Data);
    tree.File("other/index.htm", "other");
    const Text other = Bytes(*BuildSite(tree.Path("other")).Image.Data);
    const Text first = "verify http://qv/: checked=3 matched=3 mismatched=0 skipped=0";
    const Text wrong = "verify http://qv/: checked=3 matched=1 mismatched=2 skipped=0";
    const Text notHeld = "the board did not hold what this machine last loaded: ";

    enum class TRepair { None, Writes, WritesNothing, Fails };
    const struct {
        const char* What;
        Text Board;
        TRepair Repair;
        bool Passed;
        std::vector<Text> Lines;
    } cases[] = {
        { "it serves the image", image, TRepair::Writes, true, { first } },
        { "repaired", other, TRepair::Writes, true,
            { wrong, notHeld + "wrote the whole image; verify passed" } },
        { "still wrong after the repair", other, TRepair::WritesNothing, false,
            { wrong, notHeld + "wrote the whole image; verify failed: " + wrong.substr(19) } },
        { "the repair stopped", other, TRepair::Fails, false,
            { wrong, notHeld + "writing the whole image did not complete" } },
        { "a load that went by nothing held", other, TRepair::None, false, { wrong } },
        { "no answer", "", TRepair::Writes, false,
            { "verify http://qv/: checked=3 matched=0 mismatched=3 skipped=0",
                "the board's web side did not answer: the whole image was not written" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Text board = c.Board;
        int repairs = 0;
        TWholeLoad repair;
        if (c.Repair != TRepair::None)
            repair = [&](const TVerifyResult&) {
                ++repairs;
                if (c.Repair == TRepair::Writes)
                    board = image;
                return c.Repair != TRepair::Fails;
            };
        const THttpGet refused
            = [](const Text&, size_t) -> Text { throw EFetchFailed("Connection refused"); };
        const TWebCheck check = CheckAndRepair("http://qv/",
            board.empty() ? refused : Serving(board), LookFor(*site.Image.Data, site), repair);
        EXPECT_EQ(check.Passed(), c.Passed);
        EXPECT_EQ(repairs, check.Repaired ? 1 : 0);
        EXPECT_EQ(WebCheckLines(check, LastLoadedHere), c.Lines);
    }
}

} // namespace
