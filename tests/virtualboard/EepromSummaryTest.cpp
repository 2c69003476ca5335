#include "virtualboard/EepromSummary.h"

#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

TEeprom Holding(const Text& bytes, int size = 1024)
{
    TEeprom eeprom(size);
    eeprom.Write(0, bytes.data(), static_cast<int>(bytes.size()));
    return eeprom;
}

TEST(EepromSummary, WhatTheBoardSaysItHolds)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "hello");
    tree.File("site/404.html", "not found");
    tree.File("one/a.htm", "ab");
    const Text site = Bytes(*BuildSite(tree.Path("site")).Image.Data); // 404 entry at 512
    const Text one = Bytes(*BuildSite(tree.Path("one")).Image.Data);
    Text cut = Downloaded(site, 1024);
    cut[513]
        = 115; // the first entry one byte longer: the second no longer starts where its slot leads

    const struct {
        const char* Title;
        TEeprom Eeprom;
        Text Summary;
    } cases[] = {
        { "an erased chip", TEeprom(1024), "eeprom: blank" },
        { "a download", Holding(Downloaded(site, 1024)),
            "eeprom: 2 entries, 404 fallback at 512, 0 problems" },
        { "one file, no 404 page", Holding(Downloaded(one, 1024)),
            "eeprom: 1 entry, 404 fallback none, 0 problems" },
        { "all zeros", Holding(Text(1024, '\0')),
            "eeprom: 0 entries, 404 fallback none, 0 problems" },
        // The erased bytes behind the image are no entries: no slot leads there.
        { "an image on a blank chip, without zeros", Holding(site),
            "eeprom: 2 entries, 404 fallback at 512, 0 problems" },
        { "a quick download on an erased chip", Holding(site + Text(56, '\0')),
            "eeprom: 2 entries, 404 fallback at 512, 0 problems" },
        { "a damaged image", Holding(cut), "eeprom: 1 entry, 404 fallback at 512, 2 problems" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EepromSummary(c.Eeprom), c.Summary) << c.Title;
}

} // namespace
