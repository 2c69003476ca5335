#include "site/SharedReferences.h"

#include <gtest/gtest.h>

namespace {

// Records for web names in the root, in the given order; nothing is read.
TFileList ListOf(const std::vector<Text>& names)
{
    TFileList list;
    for (const Text& name : names)
        list.push_back(std::make_unique<TFileRecord>(name, "/site/", "\\"));
    return list;
}

// A group as "RR:name,name".
Text Shown(const TSharedReference& shared)
{
    Text text = std::to_string(shared.Reference) + ":";
    for (const TFileRecord* record : shared.Records)
        text += record->WebName + (record == shared.Records.back() ? "" : ",");
    return text;
}

// /ab.htm, /ba.htm and /aab.htm... share Reference 0x69 by byte sum; /404.html
// and /440.html share 0xAA.
TEST(SharedReferences, GroupsInReferenceOrderWithTheOwnerLast)
{
    const struct {
        const char* Title;
        std::vector<Text> Names;
        std::vector<Text> Groups;
        std::vector<bool> Owners;
    } cases[] = {
        { "no two alike", { "index.htm", "404.html" }, {}, { true, true } },
        { "a pair", { "ab.htm", "index.htm", "ba.htm" }, { "105:/ab.htm,/ba.htm" },
            { false, true, true } },
        { "three, and two groups", { "440.html", "ba.htm", "ab.htm", "404.html", "ab.htm" },
            { "105:/ba.htm,/ab.htm,/ab.htm", "170:/440.html,/404.html" },
            { false, false, false, true, true } },
        { "an empty list", {}, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        const TFileList list = ListOf(c.Names);
        std::vector<Text> groups;
        for (const TSharedReference& shared : SharedReferences(list))
            groups.push_back(Shown(shared));
        EXPECT_EQ(groups, c.Groups);
        EXPECT_EQ(SlotOwners(list), c.Owners);
    }
}

} // namespace
