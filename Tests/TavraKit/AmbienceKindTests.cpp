/*
 * Fixes the stored texts of the two sound enumerations and their order, and checks that reading
 * them is strict. Those texts are what JSON holds, so renaming or reordering a case shows up here.
 */
#include "Platform/Json.hpp"
#include "TavraKit/AlertSoundKind.hpp"
#include "TavraKit/AmbienceKind.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SoundKinds, StoredTextsInDeclarationOrder)
{
    std::vector<std::string_view> ambiences;
    for (auto kind : platform::allCases<AmbienceKind>())
        ambiences.push_back(platform::rawValue(kind));
    EXPECT_EQ(ambiences, (std::vector<std::string_view> { "rain", "storm", "fireplace", "wind", "ocean", "stream", "birds", "underwater", "space" }));

    std::vector<std::string_view> alerts;
    for (auto kind : platform::allCases<AlertSoundKind>())
        alerts.push_back(platform::rawValue(kind));
    EXPECT_EQ(alerts, (std::vector<std::string_view> { "meow", "woof", "chirp", "chime", "bell", "blip", "pop", "bubble", "boop", "coin", "ghost", "droplet", "twinkle", "whoosh", "swipe" }));
}

TEST(SoundKinds, ReadStrictlyAndWriteTheirRawValue)
{
    EXPECT_EQ(platform::decodeJson<AmbienceKind>("\"space\""), AmbienceKind::space);
    EXPECT_EQ(platform::encodeJson(AlertSoundKind::droplet), "\"droplet\"");
    // The match is case-sensitive. Looking up a raw value answers an unknown text with nothing,
    // while decoding JSON fails with a message that names the type and the text.
    EXPECT_EQ(platform::fromRawValue<AmbienceKind>("Space"), std::nullopt);

    test::expectDecodingFailure<AmbienceKind>("\"thunder\"", "No AmbienceKind \"thunder\"");
    test::expectDecodingFailure<AlertSoundKind>("\"Coin\"", "No AlertSoundKind \"Coin\"");
}
