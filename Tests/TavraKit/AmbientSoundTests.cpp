/*
 * Checks how an ambient sound is read from and written to JSON, and which sounds playable()
 * accepts. Decoding forgives an unknown kind but not missing fields; playable() then decides
 * whether what was read can be used, and brings its volume into range.
 */
#include "TavraKit/AmbientSound.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(AmbientSound, Coding)
{
    EXPECT_EQ(platform::decodeJson<AmbientSound>(R"({"kind":"rain","volume":0.4})"), AmbientSound::builtIn(AmbienceKind::rain, 0.4));
    // An unknown kind is left empty and the volume kept. Such a sound has no source, so playable()
    // turns it down.
    EXPECT_EQ(platform::decodeJson<AmbientSound>(R"({"kind":"thunder","volume":0.4})"), (AmbientSound { .volume = 0.4 }));
    test::expectDecodingFailure<AmbientSound>(R"({"kind":"rain"})");
    // A media entry with only a file name fails the whole sound; it is not dropped.
    test::expectDecodingFailure<AmbientSound>(R"({"media":{"file":"a.mp3"},"volume":1})");
    EXPECT_EQ(platform::encodeJson(AmbientSound::builtIn(AmbienceKind::space, 1)), R"({"kind":"space","volume":1})");
    AmbientSound const file { .media = MediaReference { "a.mp3", MediaKind::audio, MediaFit::fill }, .volume = 0.5 };
    EXPECT_EQ(platform::decodeJson<AmbientSound>(platform::encodeJson(file)), file);
}

TEST(AmbientSound, Playable)
{
    MediaReference const audio { "a.mp3", MediaKind::audio, MediaFit::fill };
    struct Case {
        char const* name;
        AmbientSound sound;
        std::optional<AmbientSound> expected;
    };
    // Exactly one source must be set, a built-in kind or a media file. The file must be audio, and
    // its name may not climb out of its folder. Volume is clamped, not refused: 1.7 becomes 1 and
    // -0.2 becomes 0.
    for (auto const& c : std::vector<Case> {
             { "built-in", AmbientSound::builtIn(AmbienceKind::rain, 0.4), AmbientSound::builtIn(AmbienceKind::rain, 0.4) },
             { "loud", AmbientSound::builtIn(AmbienceKind::space, 1.7), AmbientSound::builtIn(AmbienceKind::space, 1) },
             { "negative", AmbientSound::builtIn(AmbienceKind::space, -0.2), AmbientSound::builtIn(AmbienceKind::space, 0) },
             { "audio file", { std::nullopt, audio, 0.5 }, AmbientSound { std::nullopt, audio, 0.5 } },
             { "both", { AmbienceKind::rain, audio, 0.5 }, std::nullopt },
             { "neither", { std::nullopt, std::nullopt, 0.5 }, std::nullopt },
             { "video file", { std::nullopt, MediaReference { "a.mov", MediaKind::video, MediaFit::fill }, 0.5 }, std::nullopt },
             { "unsafe file", { std::nullopt, MediaReference { "../a.mp3", MediaKind::audio, MediaFit::fill }, 0.5 }, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sound.playable(), c.expected);
    }
}
