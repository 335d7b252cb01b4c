/*
 * Checks the photo folder of the built saver bundle against the looks that are shipped: the folder
 * must hold exactly the photos they name, each one credited and decodable.
 */
#include "Platform/Files.hpp"
#include "Platform/ImageSource.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/BuiltInPhoto.hpp"
#include "TavraKit/Look.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace tavras;
namespace fs = std::filesystem;

TEST(BuiltInPhotos, TheSaverBundleCarriesAReadablePhotoForEveryLookAndTheFallback)
{
    auto const folder = fs::path(TAVRAS_SAVER_BUNDLE) / "Contents" / "Resources" / BuiltInPhoto::folderName;
    std::vector<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());

    // A set, so that looks sharing a photo count once and the names come out sorted, as the
    // comparison below needs. The fallback is included even if no look names it.
    std::set<std::string> named { *BuiltInPhoto::fallback().builtInPhotoFile() };
    for (auto const& look : BuiltInContent::shippedLooks()) {
        if (auto file = look.backdrop.builtInPhotoFile())
            named.insert(*file);
    }
    ASSERT_EQ(named.size(), 13u);
    // The folder also holds CREDITS, which files() has to leave out.
    EXPECT_EQ(BuiltInPhoto::files(names), std::vector<std::string>(named.begin(), named.end()));

    auto const credits = platform::readFile(folder / "CREDITS");
    ASSERT_TRUE(credits);
    for (auto const& file : named) {
        SCOPED_TRACE(file);
        // The line breaks on both sides make the name match a whole line, not part of a longer
        // one.
        EXPECT_NE(credits->find("\n" + file + "\n"), std::string::npos) << "credited";
        auto source = platform::ImageSource::fromFile(folder / file);
        ASSERT_TRUE(std::holds_alternative<platform::ImageSource>(source));
        auto const& photo = std::get<platform::ImageSource>(source);
        EXPECT_EQ(photo.format(), platform::ImageFormat::heic);
        auto const properties = photo.properties(0);
        ASSERT_TRUE(properties);
        EXPECT_GT(properties->pixelWidth, properties->pixelHeight) << "landscape";
        auto const image = photo.image(0);
        ASSERT_TRUE(std::holds_alternative<platform::ImageHandle>(image));
        // The decoded picture must have the full size its properties promise, not that of a
        // smaller preview.
        EXPECT_EQ(std::get<platform::ImageHandle>(image)->width, properties->pixelWidth);
        EXPECT_EQ(std::get<platform::ImageHandle>(image)->height, properties->pixelHeight);
    }
}
