/*
 * Tests base64 coding, sealing with a key, and the check for UUID text, each independent of the
 * others. Sealed bytes must open to the same plaintext under the same key, while a wrong key, an
 * altered byte or a missing end has to give nothing instead of damaged text.
 */
#include "Platform/Base64.hpp"
#include "Platform/Seal.hpp"
#include "Platform/UUID.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

TEST(Base64, StrictStandardPadded)
{
    for (auto const& [bytes, text] : std::vector<std::pair<std::string, std::string>> {
             { "", "" }, { "f", "Zg==" }, { "fo", "Zm8=" }, { "foo", "Zm9v" }, { "foob", "Zm9vYg==" }, { std::string("\xff\xfe\x00", 3), "//4A" } }) {
        EXPECT_EQ(base64Encoded(bytes), text);
        EXPECT_EQ(base64Decoded(text), bytes);
    }
    // "Zh==" differs from "Zg==" only in bits that fall outside the single decoded byte. Those
    // must be zero, so that two texts can't stand for the same bytes.
    for (auto const* bad : { "Zg", "Zg=", "Zg===", "Zh==", "Zm9=", "Z===", "Zm9v\n", "Zm-v", "=Zm9", "Zm=v" })
        EXPECT_EQ(base64Decoded(bad), std::nullopt) << bad;
}

TEST(Seal, SealsAndOpens)
{
    auto const key = *Seal::randomBytes(32);
    auto const other = *Seal::randomBytes(32);
    for (std::string const& plaintext : { std::string(), std::string("clipboard"), std::string(70000, 'x') }) {
        auto const a = Seal::seal(key, plaintext);
        auto const b = Seal::seal(key, plaintext);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->size(), plaintext.size() + 28);
        // Two seals of one text must differ, so equal plaintexts can't be recognised by comparing
        // their sealed forms.
        EXPECT_NE(*a, *b);
        EXPECT_EQ(Seal::open(key, *a), plaintext);
        EXPECT_EQ(Seal::open(key, *b), plaintext);
        EXPECT_EQ(Seal::open(other, *a), std::nullopt);
        for (std::size_t at : { std::size_t { 0 }, a->size() / 2, a->size() - 1 }) {
            auto flipped = *a;
            flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
            EXPECT_EQ(Seal::open(key, flipped), std::nullopt) << at;
        }
        EXPECT_EQ(Seal::open(key, a->substr(0, a->size() - 1)), std::nullopt);
    }
    EXPECT_EQ(Seal::seal(key.substr(1), "x"), std::nullopt);
    // Sealing adds 28 bytes, so 27 can't hold even an empty plaintext.
    EXPECT_EQ(Seal::open(key, std::string(27, 'a')), std::nullopt);
}

TEST(UUID, RecognisesTheTextForm)
{
    EXPECT_TRUE(isUUIDText(newUUIDText()));
    EXPECT_TRUE(isUUIDText("8e3c1a7b-0000-4000-8000-00000000abcd"));
    for (auto const* bad : { "", "8E5AEF1E94D1A49EFF9AB8D50D3F3852", "8E3C1A7B-0000-4000-8000-00000000ABC", "../../etc/passwd-aaaaaaaaaaaaaaaaaaaa",
             "8E3C1A7B-0000-4000-8000-00000000ABCG", "8E3C1A7B-0000-4000-8000_00000000ABCD" })
        EXPECT_FALSE(isUUIDText(bad)) << bad;
}
