#include "TavraKit/Widgets/DesktopWidgets.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tavras;

// The widget-store fuzzer's seeds and findings: each reads or fails as a
// decoding error, and what reads is stable from its second read on.
TEST(WidgetStoreCorpus, ReadsStably)
{
    auto const corpus = std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/TavraKit/Fixtures/WidgetStoreCorpus";
    std::size_t read = 0;
    for (auto const& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::stringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        DesktopWidgets first;
        try {
            first = platform::decodeJson<DesktopWidgets>(bytes.str());
        } catch (platform::DecodingError const&) {
            continue;
        }
        ++read;
        auto const second = platform::decodeJson<DesktopWidgets>(platform::encodeJson(first));
        EXPECT_EQ(platform::decodeJson<DesktopWidgets>(platform::encodeJson(second)), second);
        EXPECT_LE(first.instances.size(), DesktopWidgets::maxInstances);
    }
    EXPECT_GT(read, 0u);
}
