#include "framework/NearestWord.h"

#include <gtest/gtest.h>

namespace {

TEST(NearestWord, GuessesOnlyWhenCloseOrAnUnambiguousStart)
{
    const std::vector<Text> commands { "scan", "build", "send", "dump", "board", "ports", "preview",
        "verify", "help" };
    const std::vector<Text> options { "--help", "--size", "--eeprom", "--http", "-q", "-o" };
    struct TCase {
        Text Word;
        const std::vector<Text>& Known;
        Text Guess; // empty: no guess
    } const cases[] = {
        { "sned", commands, "send" }, // a swap of neighbours is one edit
        { "snd", commands, "send" },
        { "boadr", commands, "board" },
        { "verfy", commands, "verify" },
        { "port", commands, "ports" },
        { "prev", commands, "preview" }, // the only command it begins
        { "s", commands, "" }, // scan or send: too short to tell
        { "flash", commands, "" },
        { "", commands, "" },
        { "--sise", options, "--size" },
        { "--eep", options, "--eeprom" },
        { "--htp", options, "--http" },
        { "-z", options, "" }, // one letter: any other is as near
        { "-0", options, "" },
        { "--", options, "" },
        { "--frobnicate", options, "" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NearestWord(c.Word, c.Known), c.Guess) << c.Word;
}

} // namespace
