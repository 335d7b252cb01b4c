/*
 * Keeps fullness and happiness between 0 and 1. Each care call first runs `advance`, which takes
 * off the decay since `lastUpdate`, and then adds its own effect, so gains land on needs that are
 * current for that date. Petting and play pay in full once per cooldown and a token amount in
 * between. Decoding clamps the stored needs but applies no decay; that waits for the next
 * `advance`.
 */
#include "TavraKit/PetCareState.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <chrono>

namespace tavras {

namespace {

double unitClamped(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

}

PetCareState::Clock PetCareState::Clock::live()
{
    return { [] {
        auto const since = std::chrono::system_clock::now().time_since_epoch();
        return platform::Date::fromUnixTime(std::chrono::duration<double>(since).count());
    } };
}

PetCareState PetCareState::startingAt(platform::Date now)
{
    PetCareState state;
    state.lastUpdate = now;
    return state;
}

PetCareState::Mood PetCareState::mood() const
{
    // The order ranks the moods: with both needs at 0.2 the answer is hungry, not sleepy.
    // Happiness of 0.8 with fullness of 0.4 is only content.
    if (fullness < 0.3)
        return Mood::hungry;
    if (happiness < 0.3)
        return Mood::sleepy;
    if (happiness >= 0.7 && fullness >= 0.5)
        return Mood::happy;
    return Mood::content;
}

bool PetCareState::needsAttention() const
{
    return fullness < 0.3 || happiness < 0.3;
}

void PetCareState::advance(platform::Date to)
{
    double const elapsed = to.secondsSince(lastUpdate);
    if (elapsed > 0) {
        // After 7200 seconds fullness has lost 7200 / 28800 = 0.25 and happiness about 0.17.
        fullness = unitClamped(fullness - (elapsed / fullnessLasts));
        happiness = unitClamped(happiness - (elapsed / happinessLasts));
        lastUpdate = to;
    } else {
        lastUpdate = std::min(lastUpdate, to);
    }
}

void PetCareState::feed(platform::Date at)
{
    advance(at);
    fullness = unitClamped(fullness + 0.7);
    happiness = unitClamped(happiness + 0.1);
}

void PetCareState::pet(platform::Date at)
{
    advance(at);
    // If the clock was set back, a stamp in the future would stretch the cooldown, so it is pulled
    // to `at`. This petting then earns the small gain, and the full one returns 60 seconds later.
    if (lastPetted && *lastPetted > at)
        lastPetted = at;
    if (!lastPetted || at.secondsSince(*lastPetted) >= petCooldown) {
        happiness = unitClamped(happiness + 0.15);
        lastPetted = at;
    } else {
        happiness = unitClamped(happiness + 0.02);
    }
}

void PetCareState::play(platform::Date at)
{
    advance(at);
    // Guards against a clock set back, as in `pet`.
    if (lastPlayed && *lastPlayed > at)
        lastPlayed = at;
    if (!lastPlayed || at.secondsSince(*lastPlayed) >= playCooldown) {
        happiness = unitClamped(happiness + 0.12);
        lastPlayed = at;
    } else {
        happiness = unitClamped(happiness + 0.03);
    }
    fullness = unitClamped(fullness - 0.01);
}

PetCareState PetCareState::decode(platform::Decoder const& d, Clock const& clock)
{
    PetCareState state;
    state.fullness = unitClamped(d.tolerant<double>("fullness").value_or(0.8));
    state.happiness = unitClamped(d.tolerant<double>("happiness").value_or(0.8));
    if (auto lastUpdate = d.tolerant<platform::Date>("lastUpdate"))
        state.lastUpdate = *lastUpdate;
    else
        state.lastUpdate = clock.now();
    state.lastPetted = d.tolerant<platform::Date>("lastPetted");
    state.lastPlayed = d.tolerant<platform::Date>("lastPlayed");
    return state;
}

void PetCareState::encode(platform::Encoder& e) const
{
    e.set("fullness", fullness);
    e.set("happiness", happiness);
    e.set("lastUpdate", lastUpdate);
    e.setIfPresent("lastPetted", lastPetted);
    e.setIfPresent("lastPlayed", lastPlayed);
}

}
