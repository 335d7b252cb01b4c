/*
 * Builds and stores the journal entry of a display and judges by its age whether it still waits
 * for a disconnected display. Both age checks take the connected displays and the present time
 * from the caller, and waitsForItsDisplay builds on isLongGone.
 */
#include "TavraKit/DesktopPictureRecord.hpp"

#include "Platform/URLCoding.hpp"

namespace tavras {

DesktopPictureRecord DesktopPictureRecord::make(std::string display, std::optional<DesktopPicture> original, platform::URL applied,
    std::optional<bool> handsOff, std::optional<platform::Date> journaledAt, std::optional<std::int32_t> journaledBy, std::optional<std::string> hardware)
{
    // otherSpaces and keptAtSessionEnd are not parameters and stay empty; a caller that needs them
    // sets them afterwards.
    DesktopPictureRecord record { .display = std::move(display), .original = std::move(original), .applied = std::move(applied) };
    record.handsOff = handsOff;
    record.journaledAt = journaledAt;
    record.journaledBy = journaledBy;
    record.hardware = std::move(hardware);
    return record;
}

bool DesktopPictureRecord::isLongGone(std::set<std::string, std::less<>> const& connected, platform::Date now) const
{
    // An entry without a journal time has no age and is never long gone.
    if (connected.contains(display) || !journaledAt)
        return false;
    // The limit is 30 days in seconds: an entry 31 days old (2,678,400 s) is gone, one of exactly
    // 30 days is not.
    return now.secondsSince(*journaledAt) > awayPatience;
}

bool DesktopPictureRecord::waitsForItsDisplay(std::set<std::string, std::less<>> const& connected, platform::Date now) const
{
    // Without an original there is nothing to put back, so there is nothing to wait for.
    if (connected.contains(display) || !original)
        return false;
    return !isLongGone(connected, now);
}

DesktopPictureRecord DesktopPictureRecord::decode(platform::Decoder const& d)
{
    // Only these two keys are required; an entry lacking the others still decodes, with those
    // members empty.
    DesktopPictureRecord record { .display = d.required<std::string>("display"), .applied = d.required<platform::URL>("applied") };
    record.original = d.optional<DesktopPicture>("original");
    record.handsOff = d.optional<bool>("handsOff");
    record.otherSpaces = d.optional<bool>("otherSpaces");
    record.journaledAt = d.optional<platform::Date>("journaledAt");
    record.journaledBy = d.optional<std::int32_t>("journaledBy");
    record.keptAtSessionEnd = d.optional<platform::Date>("keptAtSessionEnd");
    record.hardware = d.optional<std::string>("hardware");
    return record;
}

void DesktopPictureRecord::encode(platform::Encoder& e) const
{
    e.set("display", display);
    e.setIfPresent("original", original);
    e.set("applied", applied);
    // An unset flag is left out rather than written as false, so the two stay distinct after a
    // round trip.
    e.setIfPresent("handsOff", handsOff);
    e.setIfPresent("otherSpaces", otherSpaces);
    e.setIfPresent("journaledAt", journaledAt);
    e.setIfPresent("journaledBy", journaledBy);
    e.setIfPresent("keptAtSessionEnd", keptAtSessionEnd);
    e.setIfPresent("hardware", hardware);
}

}
