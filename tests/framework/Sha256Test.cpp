#include "framework/Sha256.h"
#include "framework/Text.h"

#include <gtest/gtest.h>

TEST(Sha256, KnownDigests)
{
    const struct {
        Text Input;
        Text Digest;
    } cases[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        // 56 bytes: the length no longer fits the first block.
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { Text(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(c.Input.data(), c.Input.size()), c.Digest) << c.Input.size();
}
