/*
 * Checks how a pet's fullness and happiness fade, are restored by care, and are read from JSON.
 * Each operation takes the current date and first applies the fading since the last update, so the
 * expected numbers combine a gain with a small loss. The dates are offsets from one fixed start,
 * which keeps the results independent of the real clock. Reading takes a clock of its own to date
 * a state that carries no usable date.
 */
#include "TavraKit/PetCareState.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Mood = PetCareState::Mood;

namespace {

platform::Date const start { 800'000'000 };

platform::Date at(double seconds)
{
    return start.adding(seconds);
}

}

TEST(PetCareState, NeedsFadeWithTimeAndSetTheMood)
{
    auto care = PetCareState::startingAt(start);
    EXPECT_EQ(care, (PetCareState { 0.8, 0.8, start, std::nullopt, std::nullopt }));
    struct Case {
        double hours;
        Mood mood;
        bool attention;
    };
    // Fullness loses 1/8 an hour and happiness 1/12. After 1.3 hours fullness is 0.6375 and the
    // pet is no longer happy; after 4.1 hours it is 0.2875 and the pet is hungry.
    for (Case c : { Case { 0, Mood::happy, false }, Case { 1.1, Mood::happy, false }, Case { 1.3, Mood::content, false },
             Case { 3.9, Mood::content, false }, Case { 4.1, Mood::hungry, true } }) {
        SCOPED_TRACE(c.hours);
        // Each case starts from a fresh copy, so the hours do not add up over the table.
        auto later = care;
        later.advance(at(c.hours * 3600));
        EXPECT_EQ(later.mood(), c.mood);
        EXPECT_EQ(later.needsAttention(), c.attention);
    }

    PetCareState full { 1, 1, start, std::nullopt, std::nullopt };
    // Ten hours would take 1.25 off fullness, which stops at 0. Happiness falls to about 0.17, low
    // enough for sleepy on its own.
    full.advance(at(36000));
    EXPECT_EQ(full.fullness, 0);
    EXPECT_NEAR(full.happiness, 1 - (10.0 / 12), 1e-12);
    EXPECT_EQ(full.lastUpdate, at(36000));
    EXPECT_EQ(full.mood(), Mood::hungry) << "hunger comes before sleepiness";

    EXPECT_EQ((PetCareState { 0.6, 0.2, start }).mood(), Mood::sleepy);
    EXPECT_EQ((PetCareState { 0.4, 0.9, start }).mood(), Mood::content);
}

TEST(PetCareState, ClockSetBackChangesNoNeed)
{
    auto care = PetCareState::startingAt(start);
    // An earlier date costs nothing but is stored, so the hour that follows takes the full 0.125.
    care.advance(at(-600));
    EXPECT_EQ(care, PetCareState::startingAt(at(-600)));
    care.advance(at(-600 + 3600));
    EXPECT_NEAR(care.fullness, 0.8 - 0.125, 1e-12) << "counts from the earlier date";
}

TEST(PetCareState, PettingPlayAndFeeding)
{
    auto care = PetCareState::startingAt(start);
    care.happiness = 0.3;
    care.pet(start);
    EXPECT_NEAR(care.happiness, 0.45, 1e-12);
    // Within the cooldown a petting adds 0.02 instead of 0.15 and leaves its start alone, so
    // steady petting cannot put off the next full gain.
    care.pet(at(30));
    EXPECT_NEAR(care.happiness, 0.47 - (30.0 / 43200), 1e-12);
    EXPECT_EQ(care.lastPetted, start) << "the cooldown runs from the last full petting";
    care.pet(at(61));
    EXPECT_NEAR(care.happiness, 0.62 - (61.0 / 43200), 1e-12);
    EXPECT_EQ(care.lastPetted, at(61));

    auto future = PetCareState::startingAt(start);
    future.happiness = 0.5;
    // A date in the future counts as still cooling down, but is pulled back to now; otherwise the
    // pet would wait for that date to pass.
    future.lastPetted = at(500);
    future.pet(start);
    EXPECT_NEAR(future.happiness, 0.52, 1e-12);
    EXPECT_EQ(future.lastPetted, start);

    auto player = PetCareState::startingAt(start);
    player.happiness = 0.5;
    for (int i = 0; i < 5; ++i)
        player.play(start);
    // The first play adds 0.12 and the four repeats together another 0.12. At 20 s the next play
    // earns the full 0.12 again.
    EXPECT_NEAR(player.happiness, 0.74, 1e-12);
    EXPECT_NEAR(player.fullness, 0.75, 1e-12);
    player.play(at(20));
    EXPECT_NEAR(player.happiness, 0.86 - (20.0 / 43200), 1e-12);
    EXPECT_EQ(player.lastPlayed, at(20));

    PetCareState full { 1, 0.95, start };
    full.feed(start);
    EXPECT_EQ(full.fullness, 1);
    EXPECT_EQ(full.happiness, 1);
}

TEST(PetCareState, ReadsTolerantly)
{
    PetCareState::Clock const clock { [] { return at(42); } };
    auto read = [&](char const* json) {
        auto const tree = platform::parseJson(json);
        return PetCareState::decode(platform::Decoder(tree), clock);
    };
    struct Case {
        char const* json;
        PetCareState care;
    };
    // Each field is read on its own: a missing or mistyped one takes its default, a number outside
    // 0 to 1 is clamped, and the rest are kept. Only a root that is no object throws.
    for (Case c : {
             Case { "{}", { 0.8, 0.8, at(42) } },
             Case { R"({"fullness":1.7,"happiness":-3,"lastUpdate":5,"lastPetted":"yesterday"})", { 1, 0, { 5 } } },
             Case { R"({"fullness":"full","happiness":null,"lastUpdate":"now","lastPlayed":7.5})", { 0.8, 0.8, at(42), std::nullopt, platform::Date { 7.5 } } },
             Case { R"({"fullness":0.25,"happiness":0.5,"lastUpdate":10,"lastPetted":11,"lastPlayed":12})", { 0.25, 0.5, { 10 }, platform::Date { 11 }, platform::Date { 12 } } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read(c.json), c.care);
    }
    EXPECT_THROW(read("[]"), platform::DecodingError);
    EXPECT_THROW(read("3"), platform::DecodingError);

    PetCareState const care { 0.5, 0.25, { 100 }, platform::Date { 90 }, std::nullopt };
    // The empty lastPlayed is left out, not written as null.
    EXPECT_EQ(platform::encodeJson(care), R"({"fullness":0.5,"happiness":0.25,"lastUpdate":100,"lastPetted":90})");
    EXPECT_EQ(platform::encodeJson(Mood::content), "\"content\"");
}
