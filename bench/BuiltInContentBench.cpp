/*
 * Times turning the built-in texts into ready content, with a plain JSON parse of the same texts
 * as the floor. The steps of the load depend on each other: scenes and pets are made from the
 * sprite library, and the looks take the ids of both.
 */
#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"
#include "TavraKit/Look.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;

// Everything the renderer's catalogue does once per process.
static void BM_LoadBuiltInContent(benchmark::State& state)
{
    for (auto _ : state) {
        auto library = BuiltInContent::spriteLibrary();
        auto scenes = BuiltInContent::scenes(library);
        auto pets = BuiltInContent::pets(library);
        // Filled afresh in each iteration, so collecting the ids counts towards the load.
        std::set<std::string> sceneIDs, petIDs;
        for (auto const& scene : scenes)
            sceneIDs.insert(scene.id);
        for (auto const& pet : pets)
            petIDs.insert(pet.id);
        auto looks = BuiltInContent::looks(sceneIDs, petIDs);
        benchmark::DoNotOptimize(looks.data());
    }
}
BENCHMARK(BM_LoadBuiltInContent)->Unit(benchmark::kMillisecond);

// The floor to compare with: building nlohmann's tree of the same bytes.
static void BM_ParseBuiltInContentTree(benchmark::State& state)
{
    for (auto _ : state) {
        // The sprites come as two texts, so one iteration builds five trees.
        for (auto text : { BuiltInTexts::sprites1, BuiltInTexts::sprites2, BuiltInTexts::scenes, BuiltInTexts::pets, BuiltInTexts::looks }) {
            auto tree = nlohmann::json::parse(text.begin(), text.end());
            benchmark::DoNotOptimize(tree);
        }
    }
}
BENCHMARK(BM_ParseBuiltInContentTree)->Unit(benchmark::kMillisecond);
