/*
 * Replays saved inputs through the fuzz targets' own check functions as one ordinary test. Each
 * corpus folder is paired with a function, and each entry in it is read whole and handed over as
 * raw bytes. A check reports trouble by throwing, which becomes a test failure tagged with the
 * folder and file name.
 */
#include "FuzzTargets.hpp"
#include "RoundTrip.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

// Inputs the fuzzers found instructive, and their seeds: each must pass its
// target's checks, which hold the same under g++ as under libFuzzer.
TEST(FuzzCorpus, EveryKeptInputPassesItsChecks)
{
    struct Target {
        char const* folder;
        int (*check)(std::uint8_t const*, std::size_t);
    };
    using namespace tavras::fuzz;
    Target const targets[] = {
        { "JsonFuzz", readJson },
        { "LookFuzz", readLook },
        { "SceneListFuzz", readSceneList },
        { "PetListFuzz", readPetList },
        { "SpriteLibraryFuzz", readSpriteLibrary },
        { "SaverSnapshotFuzz", readSaverSnapshot },
        { "VerdictStoreFuzz", readVerdictStore },
        { "SceneCandidateEditFuzz", readSceneCandidateEdits },
    };
    for (auto const& target : targets) {
        auto const folder = fs::path(TAVRAS_SOURCE_DIR) / "Tests/Fuzz/Corpus" / target.folder;
        // A missing folder ends the whole test here, so the targets after it are not run.
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (auto const& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(std::string(target.folder) + "/" + entry.path().filename().string());
            std::ifstream stream(entry.path(), std::ios::binary);
            std::string const bytes { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
            try {
                // The returned int is ignored; only an exception marks an input as failed. Both
                // handlers record a non-fatal failure, so the remaining inputs still run.
                target.check(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
            } catch (Broken const& failure) {
                ADD_FAILURE() << failure.what();
            } catch (std::exception const& failure) {
                ADD_FAILURE() << "threw " << failure.what();
            }
        }
    }
}
