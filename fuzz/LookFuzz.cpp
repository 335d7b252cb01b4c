// libFuzzer entry: a look as a person's file holds it.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/Look.hpp"

// Puts the bytes through a stable round trip as a Look, then runs validate() and calmed() on the
// value of the second read. Bytes that do not decode end the run with 0. A ContentError from
// validate() is an accepted answer, and calmed() is called even then.
int tavras::fuzz::readLook(std::uint8_t const* data, std::size_t size)
{
    // Static, so built on the first call only; sceneIDs is filled from library and must stay below
    // it.
    static SpriteLibrary const library = BuiltInContent::spriteLibrary();
    static std::set<std::string> const sceneIDs = [] {
        std::set<std::string> ids;
        for (auto const& scene : BuiltInContent::scenes(library))
            ids.insert(scene.id);
        return ids;
    }();
    static std::set<std::string> const petIDs(BuiltInContent::finalCompanionIDs().begin(), BuiltInContent::finalCompanionIDs().end());

    auto const look = fuzz::stableRoundTrip(
        fuzz::text(data, size), [](std::string_view text) { return platform::decodeJson<Look>(text); },
        [](Look const& value) { return platform::encodeJson(value); });
    if (!look)
        return 0;
    try {
        look->validate(sceneIDs, petIDs);
    } catch (ContentError const&) {
    }
    (void)look->calmed();
    return 0;
}

TAVRAS_FUZZ_ENTRY(readLook)
