#include "image/Minifier.h"

#include "framework/Exception.h"
#include "support/ErrorOf.h"
#include "support/TFixtureTree.h"
#include "support/TSearchPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const Text Page = "<!DOCTYPE html>\n<html>\n  <!-- the board fills in the reading -->\n  <body>\n"
                  "    <!--#echo var=\"TEMP\" -->\n"
                  "    <p class=\"reading\">  Now %TEMP_C%  degrees </p>\n"
                  "    <input name=\"ssid\" value=\"%SSID%\">\n  </body>\n</html>\n";

TEST(Minifier, PageMarksAreComparedInOrder)
{
    const struct {
        const char* Minified;
        bool Kept;
    } cases[] = {
        { "<!--#echo var=\"TEMP\" --><p>Now %TEMP_C% degrees<input value=\"%SSID%\">", true },
        { "<p>Now %TEMP_C% degrees<input value=\"%SSID%\">", false }, // the comment gone
        { "<!--#echo var=\"TEMP\"--><p>Now %TEMP_C% degrees<input value=\"%SSID%\">", false },
        { "<!--#echo var=\"TEMP\" --><p>Now %TEMP_C%degrees<input value=\"%SSID%\">", true },
        { "<!--#echo var=\"TEMP\" --><input value=\"%SSID%\"><p>Now %TEMP_C% degrees", false },
        { "<!--#echo var=\"TEMP\" --><p>Now % TEMP_C% degrees<input value=\"%SSID%\">", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepsPageMarks(Page, c.Minified), c.Kept) << c.Minified;
    // A percentage is no placeholder.
    EXPECT_TRUE(KeepsPageMarks("width: 50% and 30 %", "width:50% and 30 %"));
}

// What a board's page parser looks for stays byte for byte, quotes around
// a placeholder with it; the ordinary comment and the spaces go.
TEST(Minifier, AFlaggedPageKeepsItsCommentsAndPlaceholders)
{
    TMinifier minifier;
    const TMinified page = minifier.Minify(Page, "text/html");
    ASSERT_FALSE(page.Refused) << page.Why;
    EXPECT_EQ(page.Body,
        "<!doctype html><!--#echo var=\"TEMP\" --><p class=\"reading\">Now %TEMP_C% "
        "degrees</p><input name=\"ssid\" value=\"%SSID%\">");

    const TMinified css = minifier.Minify(".a {  color : red ; }\n/* c */\n", "text/css");
    EXPECT_EQ(css.Body, ".a{color:red}");
}

TEST(Minifier, ASyntaxErrorIsRefusedWithTheMinifiersWords)
{
    TMinifier minifier;
    const TMinified script = minifier.Minify("let a = ;\n", "text/javascript");
    EXPECT_TRUE(script.Refused);
    EXPECT_EQ(script.Why, "cannot minify stdin: unexpected ; in expression on line 1 and column 9");
}

// A program that reads the page and says nothing (as a minifier that
// cannot take a Windows pipe does) would have emptied the page.
TEST(Minifier, NothingBackForABodyIsARefusal)
{
    TFixtureTree tree;
    const Text program
        = tree.File("bin/minify", "#!/bin/sh\nwhile IFS= read -r line; do :; done\n");
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const TSearchPath fake(tree.Dir("bin"));
    TMinifier minifier;
    const TMinified page = minifier.Minify("<p>board</p>\n", "text/html");
    EXPECT_TRUE(page.Refused);
    EXPECT_EQ(page.Why, "the minify program gave back nothing");
    EXPECT_FALSE(minifier.Minify(" \n", "text/css").Refused)
        << "a blank file may minify to nothing";
}

// The result of a body met before comes without the program: here there is
// none any more, and only a new body is refused for it.
TEST(Minifier, AResultIsRememberedByTypeAndContent)
{
    TFixtureTree tree;
    TMinifier minifier;
    const Text script = "const   answer = 42 ; // the answer\nconsole.log( answer );\n";
    const TMinified first = minifier.Minify(script, "text/javascript");
    ASSERT_FALSE(first.Refused) << first.Why;

    const TSearchPath none(tree.Dir("empty"));
    const TMinified again = minifier.Minify(script, "text/javascript");
    EXPECT_FALSE(again.Refused);
    EXPECT_EQ(again.Body, first.Body);
    EXPECT_TRUE(minifier.Minify(script + "\n", "text/javascript").Refused);
    EXPECT_TRUE(minifier.Minify(script, "application/json").Refused) << "by type too";

    const Exception missing = ErrorOf<Exception>([] { CheckMinifier(); });
    EXPECT_EQ(missing.Message(),
        "Error: --minify needs the minify program: install the minify package (apt install "
        "minify)");
    EXPECT_EQ(missing.Detail(), "");
}

} // namespace
