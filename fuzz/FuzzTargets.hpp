#pragma once

// The fuzz targets' checks, one function per stored file format. libFuzzer
// programs call one each (built with TAVRAS_LIBFUZZER); the normal test run
// replays the kept corpus through all of them.

#include <cstddef>
#include <cstdint>

namespace tavras::fuzz {

int readJson(std::uint8_t const* data, std::size_t size);
int readLook(std::uint8_t const* data, std::size_t size);
int readSceneList(std::uint8_t const* data, std::size_t size);
int readPetList(std::uint8_t const* data, std::size_t size);
int readSpriteLibrary(std::uint8_t const* data, std::size_t size);
int readSaverSnapshot(std::uint8_t const* data, std::size_t size);
int readVerdictStore(std::uint8_t const* data, std::size_t size);
int readSceneCandidateEdits(std::uint8_t const* data, std::size_t size);

}

#ifdef TAVRAS_LIBFUZZER
#define TAVRAS_FUZZ_ENTRY(target) \
    extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) { return tavras::fuzz::target(data, size); }
#else
#define TAVRAS_FUZZ_ENTRY(target)
#endif
