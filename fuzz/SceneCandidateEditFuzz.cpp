// libFuzzer entry: the scene candidate edit file, read and written through
// the store, each edit applied to a built-in look.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "StoreFile.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltIn/SceneCandidateEditStore.hpp"
#include "TavraKit/Look.hpp"

// Writes the raw bytes to a store file and takes them through load, save, load, save, load on one
// store, comparing values and file contents on the way. The edits of the second load are then
// applied to the first built-in look, which is built once and kept across calls.
int tavras::fuzz::readSceneCandidateEdits(std::uint8_t const* data, std::size_t size)
{
    static Look const base = [] {
        auto const library = BuiltInContent::spriteLibrary();
        std::set<std::string> sceneIDs;
        for (auto const& scene : BuiltInContent::scenes(library))
            sceneIDs.insert(scene.id);
        std::set<std::string> const petIDs(BuiltInContent::finalCompanionIDs().begin(), BuiltInContent::finalCompanionIDs().end());
        return BuiltInContent::looks(sceneIDs, petIDs).front();
    }();
    SceneCandidateEditStore const store { fuzz::storeFile("scene-candidate-edits.json") };
    fuzz::writePlainly(store.url, fuzz::text(data, size));
    // Nothing is caught here, so damaged bytes must give a value and not an exception.
    auto const first = store.load();
    store.save(first);
    auto const second = store.load();
    // Stricter than stableRoundTrip: the first load already has to equal the second, so anything
    // load drops must be gone before it returns.
    fuzz::check(second == first, "saved edits read back otherwise", fuzz::contents(store.url));
    // Taken before the next save overwrites the file, so the two writes can be compared byte for
    // byte.
    auto const written = fuzz::contents(store.url);
    store.save(second);
    fuzz::check(store.load() == second && fuzz::contents(store.url) == written, "the second and third reads differ", written);
    for (auto const& [key, edit] : second) {
        fuzz::check(!edit.isEmpty(), "an empty edit was kept", key);
        if (auto const applied = edit.applied(base)) {
            fuzz::check(applied->id == base.id, "an edit changed the look's id", key);
            // What an edit makes must itself be an edit between two looks.
            (void)SceneCandidateEdit::between(base, *applied);
        }
    }
    return 0;
}

TAVRAS_FUZZ_ENTRY(readSceneCandidateEdits)
