/*
 * Runs the fuzzers' stored inputs through the same checks in an ordinary test run, one folder for
 * each check.
 */
#include "TestSupport/NowPlayingFuzzChecks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The now-playing fuzzers' seeds and findings: each passes its target's checks.
void replay(char const* folder, tavras::test::Broken (*check)(std::string_view))
{
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures" / folder;
    // Stops with the path in the message if the folder is missing, where the iterator would throw.
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream stream(entry.path(), std::ios::binary);
        std::string const bytes { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
        // A check returns what it found broken, so an empty result is a pass. The trace names the
        // input file.
        EXPECT_EQ(check(bytes), std::nullopt);
    }
}

}

TEST(NowPlayingCorpus, BrowserReadings)
{
    replay("BrowserMediaCorpus", tavras::test::checkBrowserReadings);
}

TEST(NowPlayingCorpus, PlayerStateAnswers)
{
    replay("PlayerStateCorpus", tavras::test::checkPlayerState);
}
