#include "TestSupport/ReportFuzzChecks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tavras;

namespace {

void replay(char const* folder, std::optional<std::string> (*check)(std::string_view))
{
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures" / folder;
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::stringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        EXPECT_EQ(check(bytes.str()), std::nullopt);
    }
}

}

// The seeds and kept findings of the two problem-report fuzzers.
TEST(ReportCorpus, CrashSummariesAndRedactionHoldTheirChecks)
{
    replay("CrashSummaryCorpus", test::checkCrashSummary);
    replay("RedactorCorpus", test::checkRedaction);
}
