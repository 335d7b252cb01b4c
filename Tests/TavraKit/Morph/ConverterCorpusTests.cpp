/*
 * Feeds the files of each converter's corpus folder to that converter's check function, which
 * reports problems itself. A file added to a folder is picked up without a change here.
 */
#include "../../../fuzz/ConverterFuzzChecks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace tavras;

// The converter fuzzers' seeds and kept findings, replayed through the same checks.
TEST(ConverterCorpus, Replays)
{
    struct Target {
        char const* folder;
        std::function<void(std::string_view)> check;
    };
    Target const targets[] = {
        { "CSV", fuzzing::checkCSV },
        { "XLSX", fuzzing::checkXLSX },
        { "Subtitles", fuzzing::checkSubtitles },
        { "HTMLRuns", fuzzing::checkHTMLRuns },
        { "Markdown", fuzzing::checkMarkdown },
    };
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures/ConverterCorpus";
    for (auto const& target : targets) {
        std::size_t replayed = 0;
        for (auto const& entry : std::filesystem::directory_iterator(corpus / target.folder)) {
            SCOPED_TRACE(entry.path().string());
            std::stringstream bytes;
            // An empty file sets the stream's fail bit, but str() still returns an empty string,
            // so that input is checked too.
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            target.check(bytes.str());
            ++replayed;
        }
        // Without this, an empty folder would pass unnoticed.
        EXPECT_GT(replayed, 0u) << target.folder;
    }
}
