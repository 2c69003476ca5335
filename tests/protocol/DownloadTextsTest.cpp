#include "protocol/DownloadTexts.h"

#include <gtest/gtest.h>

namespace {

// A stopped download names what the board holds now: nothing new, part of
// the new site and then how to finish (with the image it held before when
// the command was given one), or, once every page of the image is written,
// the new site.
TEST(DownloadTexts, AStopSaysWhatTheBoardHoldsAndHowToFinish)
{
    struct TCase {
        int Written;
        Text SinceName;
        Text Detail;
        int ImagePages = 200;
    } const cases[] = {
        { 0, "", "Nothing was written: the board holds what it held before." },
        { 0, "old.dat", "Nothing was written: the board holds what it held before." },
        { 199, "",
            "The board now holds part of the new site over the one it held before, and serves "
            "neither whole. To finish, send again: the whole image, or with --since OLD, the "
            "image the board held before, only the pages that differ from OLD." },
        { 190, "old.dat",
            "The board now holds part of the new site over the one it held before, and serves "
            "neither whole. To finish, send again with --since old.dat: it writes only the "
            "pages that differ from it." },
        { 200, "", "The board holds the new site; the rest of its EEPROM was not cleared." },
        { 900, "old.dat", "The board holds the new site; the rest of its EEPROM was not cleared." },
        { 190, "", "The board holds the new site; the rest of its EEPROM was not cleared.", 190 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Written) + " " + c.SinceName);
        const TSendOutcome outcome { false, true, c.Written, 1024, c.ImagePages };
        TSendMode mode;
        mode.SinceName = c.SinceName;
        EXPECT_EQ(DownloadStoppedText(outcome),
            "Error: Download stopped after " + std::to_string(c.Written) + " of 1024 pages");
        EXPECT_EQ(DownloadStoppedDetail(outcome, mode), c.Detail);
    }
}

} // namespace
