#pragma once

#include "Platform/Date.hpp"
#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

#include <functional>
#include <optional>

namespace tavras {

// The companion's two needs, which fade with real time and rise with care.
struct PetCareState {
    enum class Mood { hungry, sleepy, happy, content };

    // The "now" of a record read without its "lastUpdate".
    struct Clock {
        std::function<platform::Date()> now;

        static Clock live();
    };

    static constexpr double fullnessLasts = 28800;
    static constexpr double happinessLasts = 43200;
    static constexpr double petCooldown = 60;
    static constexpr double playCooldown = 20;

    double fullness = 0.8;
    double happiness = 0.8;
    platform::Date lastUpdate {};
    // Only petting and play that counted in full are remembered.
    std::optional<platform::Date> lastPetted {};
    std::optional<platform::Date> lastPlayed {};

    static PetCareState startingAt(platform::Date now);

    Mood mood() const;
    bool needsAttention() const;

    // No cap on the elapsed time: a long absence takes off all of it. An
    // earlier date moves `lastUpdate` back and changes no need.
    void advance(platform::Date to);
    void feed(platform::Date at);
    void pet(platform::Date at);
    void play(platform::Date at);

    // Reads key by key: a missing or mistyped key keeps its default.
    static PetCareState decode(platform::Decoder const&, Clock const& clock);
    static PetCareState decode(platform::Decoder const& d) { return decode(d, Clock::live()); }
    void encode(platform::Encoder&) const;

    bool operator==(PetCareState const&) const = default;
};

constexpr platform::EnumTable<PetCareState::Mood, 4> storedTexts(PetCareState::Mood)
{
    using M = PetCareState::Mood;
    return { "Mood", { { { M::hungry, "hungry" }, { M::sleepy, "sleepy" }, { M::happy, "happy" }, { M::content, "content" } } } };
}

}
