// libFuzzer entry: the verdict store's file, read and written through the store.
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"
#include "StoreFile.hpp"
#include "TavraKit/BuiltIn/CandidateVerdictStore.hpp"

int tavras::fuzz::readVerdictStore(std::uint8_t const* data, std::size_t size)
{
    CandidateVerdictStore const store { fuzz::storeFile("candidate-verdicts.json") };
    fuzz::writePlainly(store.url, fuzz::text(data, size));
    // A damaged file reads as no verdicts; whatever reads is kept whole.
    auto const first = store.load();
    store.save(first);
    auto const second = store.load();
    fuzz::check(second == first, "saved verdicts read back otherwise", fuzz::contents(store.url));
    auto const written = fuzz::contents(store.url);
    store.save(second);
    fuzz::check(store.load() == second && fuzz::contents(store.url) == written, "the second and third reads differ", written);
    for (auto const& [key, verdict] : second)
        fuzz::check(!verdict.isEmpty() && !key.starts_with("livingPhoto/"), "an empty or former entry was kept", key);
    return 0;
}

TAVRAS_FUZZ_ENTRY(readVerdictStore)
