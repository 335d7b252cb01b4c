// libFuzzer entry: the snapshot the saver reads from its bundle.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "TavraKit/SaverSnapshot.hpp"

// Requires a stable round trip of the bytes as a SaverSnapshot, then asks the second read three
// questions. Their answers are dropped: the calls only have to return, whatever values the decoded
// fields hold.
int tavras::fuzz::readSaverSnapshot(std::uint8_t const* data, std::size_t size)
{
    auto const snapshot = fuzz::stableRoundTrip(
        fuzz::text(data, size), [](std::string_view text) { return platform::decodeJson<SaverSnapshot>(text); },
        [](SaverSnapshot const& value) { return platform::encodeJson(value); });
    if (!snapshot)
        return 0;
    (void)snapshot->effectiveBackdrop();
    (void)snapshot->needsWallpaper();
    (void)snapshot->neededMedia();
    return 0;
}

TAVRAS_FUZZ_ENTRY(readSaverSnapshot)
