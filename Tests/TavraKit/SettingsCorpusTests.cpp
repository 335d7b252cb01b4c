/*
 * Runs each file of a fixture directory through reading and writing settings. Text that fails to
 * parse or decode is skipped; the rest is written, read and written again until two writings can
 * be compared. The user facts are constants, so they do not vary with the account running the
 * tests.
 */
#include "TavraKit/AppSettings.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tavras;

namespace {

UserFacts const facts { [] { return std::string("/Users/ana"); }, [] { return std::optional<std::string>(); } };

AppSettings readText(std::string const& text)
{
    auto const json = platform::Json::parse(text);
    return AppSettings::decode(platform::Decoder(json), facts);
}

}

// The settings fuzzer's seeds and findings: each is no object or reads to a
// record whose written form is stable once written.
TEST(SettingsCorpus, ReadsStably)
{
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures/SettingsCorpus";
    std::size_t read = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::stringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        AppSettings first;
        try {
            // This first read alone may throw. The reads of written text below sit outside the
            // try, so settings that cannot read their own output fail the test.
            first = readText(bytes.str());
        } catch (platform::DecodingError const&) {
            continue;
        } catch (platform::Json::exception const&) {
            continue;
        }
        ++read;
        auto const once = platform::toJson(first).dump();
        auto const twice = platform::toJson(readText(once)).dump();
        // The first writing may differ from the second; stability is required from the second on.
        EXPECT_EQ(platform::toJson(readText(twice)).dump(), twice);
        EXPECT_EQ(first.menuBarTintEnabled, first.notchDecorationEnabled);
    }
    // Without this, a corpus in which every file is rejected would pass.
    EXPECT_GT(read, 0u);
}
