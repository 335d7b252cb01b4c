/*
 * Compares each reading with what was last seen and returns an event only for a change worth
 * telling. battery and disk keep separate state, and the first call of each only sets a baseline.
 * The flags remember what has been said, so a value wavering round its threshold does not repeat
 * the message.
 */
#include "TavraKit/Moments/HealthWatch.hpp"

#include <cmath>

namespace tavras {

std::optional<HealthEvent> HealthWatch::battery(BatteryReading const& reading)
{
    double const level = reading.level;
    bool const onPower = reading.isOnPower;
    auto const percent = static_cast<std::int64_t>(std::round(level * 100));
    if (!m_wasOnPower) {
        // A machine that starts already low or already full does not announce it.
        m_lowSaid = !onPower && level <= lowBattery;
        m_chargedSaid = onPower && level >= charged;
        m_wasOnPower = onPower;
        return std::nullopt;
    }
    std::optional<HealthEvent> event;
    if (onPower) {
        m_lowSaid = false;
        if (!*m_wasOnPower) {
            // Plugging in with a full battery counts as said, so chargingStarted is not followed
            // by charged on the next reading.
            m_chargedSaid = level >= charged;
            event = HealthEvent::chargingStarted(percent);
        } else if (!m_chargedSaid && level >= charged) {
            m_chargedSaid = true;
            event = HealthEvent::charged();
        }
    } else {
        m_chargedSaid = false;
        // Between the two levels the flag holds: after a message at 0.15, going to 0.18 and back
        // to 0.14 stays quiet, while 0.21 re-arms it.
        if (level > lowBatteryRearm)
            m_lowSaid = false;
        if (!m_lowSaid && level <= lowBattery) {
            m_lowSaid = true;
            event = HealthEvent::batteryLow(percent);
        }
    }
    m_wasOnPower = onPower;
    return event;
}

// At 100 GB a twentieth is also 5 GB, so the two rules meet without a jump.
std::uint64_t HealthWatch::diskThreshold(std::uint64_t total) { return total < 100'000'000'000 ? diskFloorBytes : total / 20; }

std::optional<HealthEvent> HealthWatch::disk(std::uint64_t free, std::uint64_t total)
{
    auto const floor = diskThreshold(total);
    if (!m_diskSaid) {
        m_diskSaid = free < floor;
        return std::nullopt;
    }
    if (free < floor) {
        if (*m_diskSaid)
            return std::nullopt;
        m_diskSaid = true;
        return HealthEvent::diskAlmostFull(free);
    }
    // A 500 GB disk warns below 25 GB and re-arms only above 37.5 GB.
    if (free > floor + floor / 2)
        m_diskSaid = false;
    return std::nullopt;
}

}
