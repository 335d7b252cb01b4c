#include "Platform/HeifItems.hpp"

#include "Platform/Files.hpp"
#include "TestSupport/CostlyPictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using tavras::platform::HeifItems;

namespace {

std::string fixture(std::string const& name)
{
    return tavras::platform::readFile(std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Images" / name).value();
}

}

// A grid's canvas lies in its data (here in the idat box), its tiles in the
// references, the stored sizes in properties shared between items.
TEST(HeifItems, ReadsWhatAGridDeclaresAndWhatItIsMadeOf)
{
    auto const grid = HeifItems::read(tavras::test::heicGridClaiming(16384));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->items, (std::vector<HeifItems::Item> { { 1, "grid", 64, 64, 16384, 16384, { 2 } }, { 2, "hvc1", 64, 64, 0, 0, {} } }));

    // As an encoder writes a small picture: one 64 × 64 tile cut to 16 × 16.
    auto const written = HeifItems::read(fixture("picture.heic"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->items, (std::vector<HeifItems::Item> { { 1, "hvc1", 64, 64, 0, 0, {} }, { 2, "grid", 16, 16, 16, 16, { 1 } } }));

    EXPECT_FALSE(HeifItems::read(fixture("picture.heic").substr(0, 60)));
    EXPECT_FALSE(HeifItems::read("not a picture"));
}
