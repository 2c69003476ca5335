#include "virtualboard/TEepromFile.h"
#include "support/Bytes.h"

#include "framework/Exception.h"
#include "support/TFixtureTree.h"

#include <gtest/gtest.h>

namespace {

Text Memory(const TEeprom& eeprom)
{
    return Bytes(eeprom.Memory(), eeprom.Size());
}

// Each page reaches the file while the board still runs, so that a board
// killed without warning has lost nothing.
TEST(EepromFile, PagesReachTheFileAtOnceAndComeBack)
{
    TFixtureTree tree;
    const Text name = tree.Path("eeprom.bin");
    TEeprom eeprom(512);
    {
        TEepromFile file(name);
        EXPECT_EQ(file.Size(), 0);
        file.StoreAll(eeprom);
        EXPECT_EQ(ReadFile(name), Text(512, '\xFF'));

        const Text page(32, 'a');
        eeprom.Write(0x1F0, page.data(), 32); // 16 bytes below the end, 16 wrapped to the start
        EXPECT_EQ(file.Store(eeprom, 0x1F0, 32), 0);
        EXPECT_EQ(ReadFile(name), Memory(eeprom));
        EXPECT_EQ(ReadFile(name).substr(0, 16), Text(16, 'a'));
    }

    TEepromFile again(name);
    EXPECT_EQ(again.Size(), 512);
    TEeprom loaded(512);
    again.Load(loaded);
    EXPECT_EQ(Memory(loaded), Memory(eeprom));
}

TEST(EepromFile, AFolderIsRefused)
{
    TFixtureTree tree;
    EXPECT_THROW(TEepromFile file(tree.Root()), EFOpenError);
}

} // namespace
