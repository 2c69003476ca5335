#include "image/BoardEntry.h"

#include "image/FileDataFormat.h"
#include "image/SiteImage.h"
#include "support/Bytes.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

// "/device.json" and "/zz.gif" share slot 135 (0x87).
constexpr int DeviceSlot = 135;

const Text Header = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\nServer: QV Web Server\r\n"
                    "Content-Type: unknown\r\nConnection: close\r\n\r\n";

TEST(BoardEntry, LaidBehindTheSiteSoBoardsDifferOnlyThere)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "<p>hi</p>");
    tree.File("site/404.html", "gone");
    const TSiteImage site = BuildSite(tree.Path("site"));
    const TMemoryStream& base = *site.Image.Data;
    const auto size = static_cast<size_t>(base.Size());
    ASSERT_EQ(BoardEntryFault(base, "/device.json", &site), "");
    ASSERT_EQ(BoardEntryFault(base, "/device.json", nullptr), ""); // only the 404 entry fills it
    EXPECT_EQ(BoardEntryType("/device.json", false), "unknown");
    EXPECT_EQ(BoardEntryType("/device.json", true), "application/json");
    EXPECT_EQ(BoardEntrySize("unknown", 7), 4 + 103 + 7);

    TMemoryStream first = base;
    AddBoardEntry(first, "/device.json", "unknown", "{\"n\":1}");
    TMemoryStream second = base;
    AddBoardEntry(second, "/device.json", "unknown", "{\"n\":2}");

    const Text one = Bytes(first);
    ASSERT_EQ(one.size(), size + 4 + 103 + 7);
    EXPECT_EQ(one.substr(size), Text("\x00\x6e\x00\x00", 4) + Header + "{\"n\":1}");
    EXPECT_EQ(ReadSlot(first.Memory(), DeviceSlot), size);
    Text table = Bytes(base);
    PutWord16(reinterpret_cast<uint8_t*>(table.data()) + 2 * DeviceSlot, uint16_t(size));
    EXPECT_EQ(one.substr(0, size), table);
    const Text two = Bytes(second);
    // Only the body's last bytes differ: "2}" for "1}".
    EXPECT_EQ(two.substr(0, one.size() - 2), one.substr(0, one.size() - 2));
    EXPECT_EQ(two.substr(one.size() - 2), "2}");
}

TEST(BoardEntry, RefusesASlotAFileTakes)
{
    TFixtureTree tree;
    tree.File("site/index.htm", "<p>hi</p>");
    tree.File("site/zz.gif", "GIF89a");
    const TSiteImage site = BuildSite(tree.Path("site"));
    EXPECT_EQ(
        BoardEntryFault(*site.Image.Data, "/device.json", &site), "its slot is taken by /zz.gif");
    EXPECT_EQ(BoardEntryFault(*site.Image.Data, "/device.json", nullptr),
        "its slot is taken by the entry at offset "
            + std::to_string(ReadSlot(site.Image.Data->Memory(), DeviceSlot)));
    EXPECT_EQ(BoardEntryFault(*site.Image.Data, "/unit.html", &site), "");
}

} // namespace
