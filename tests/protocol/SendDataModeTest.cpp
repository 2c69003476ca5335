#include "protocol/TDownloadFixture.h"

#include "framework/Exception.h"
#include "support/PageWrites.h"

namespace {

using TKind = TFakeHost::TKind;

class SendDataMode : public TDownloadFixture {
protected:
    bool Send(const TSendMode& mode)
    {
        Port.Replies = "\x23\x01"; // 256 bytes, 8 pages
        return SendData(Host, Port, &Image, "Com2", "", mode).Complete;
    }
    Text Eeprom(const Text& before) const { return EepromAfter(before, PageWrites(Port.Wire())); }
};

// --quick: the image's pages, the last one padded, then one page of zeros;
// the rest keeps what it held.
TEST_F(SendDataMode, QuickWritesTheImageAndOneZeroPage)
{
    MakeImage(40);
    TSendMode mode;
    mode.Quick = true;

    EXPECT_TRUE(Send(mode));

    EXPECT_EQ(Addresses(PageWrites(Port.Wire())), (std::vector<unsigned> { 0, 32, 64 }));
    const Text old(256, '\xEE');
    EXPECT_EQ(Eeprom(old), ImageBytes(0, 40) + Text(56, '\0') + old.substr(96));
    EXPECT_EQ(Host.Max, 3);
    EXPECT_EQ(Count("step"), 3u);
    EXPECT_EQ(Host.Boxes.back(),
        (TFakeHost::TBox { TKind::Information, "Download complete: 3 pages written, 5 skipped" }));
}

// --since: pages already as they would be are passed over, the stream read
// at each written page's own address.
TEST_F(SendDataMode, SinceSkipsPagesThatHoldTheirContent)
{
    MakeImage(100);
    TMemoryStream old;
    old.WriteBuffer(Image.Memory(), Image.Size());
    old.Memory()[40] ^= 0xFF; // page 1 differs; pages 3..6 held more
    old.SetSize(200);
    for (int i = 100; i < 200; ++i)
        old.Memory()[i] = static_cast<uint8_t>(i);
    TSendMode mode;
    mode.Since = &old;

    EXPECT_TRUE(Send(mode));

    EXPECT_EQ(
        Addresses(PageWrites(Port.Wire())), (std::vector<unsigned> { 32, 96, 128, 160, 192 }));
    Text before(256, '\0');
    before.replace(0, 200, Bytes(old));
    EXPECT_EQ(Eeprom(before), ImageBytes(0, 100) + Text(156, '\0'));
    EXPECT_EQ(Host.Boxes.back().Text, "Download complete: 5 pages written, 3 skipped");
}

// A plan that writes the table last writes its pages after all others,
// each page's bytes read at its own address.
TEST_F(SendDataMode, TheTablesPagesLastWhenThePlanSaysSo)
{
    MakeImage(640);
    Port.Replies = "\x23\x04"; // 1024 bytes, 32 pages
    struct TTableLast : TPagePlanner {
        TPagePlan Plan(TMemoryStream&, int, TDownloadHost&) override
        {
            TPagePlan plan;
            plan.Write.assign(32, false);
            for (const size_t k : { 0u, 3u, 15u, 16u, 17u, 19u })
                plan.Write[k] = true;
            plan.Written = 6;
            plan.Skipped = 26;
            plan.TableLast = true;
            return plan;
        }
    } planner;
    TSendMode mode;
    mode.Planner = &planner;

    EXPECT_TRUE(SendData(Host, Port, &Image, "Com2", "", mode).Complete);

    const auto writes = PageWrites(Port.Wire());
    EXPECT_EQ(Addresses(writes), (std::vector<unsigned> { 512, 544, 608, 0, 96, 480 }));
    for (const TPageWrite& write : writes)
        EXPECT_EQ(write.Data, ImageBytes(write.Address, 32)) << write.Address;
}

// An old image the EEPROM cannot hold is a mistake of the caller's: nothing
// is written after the probe, and the port is closed again.
TEST_F(SendDataMode, OldImageTooLargeIsRefusedBeforeAnyPage)
{
    MakeImage(40);
    TMemoryStream old;
    old.SetSize(257);
    TSendMode mode;
    mode.Since = &old;

    EXPECT_THROW(Send(mode), Exception);

    EXPECT_EQ(Port.Wire(), "\x3F");
    EXPECT_FALSE(Port.Opened());
    EXPECT_TRUE(Host.BuildEnabled);
}

} // namespace
