/*
 * Checks that an uninstall plan is worked out from four inputs alone: home folder, temporary
 * folder, bundle identifier and app location. The expected paths are written out in full, because
 * a wrong one would point removal at the wrong folder.
 */
#include "TavraKit/UninstallPlan.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(UninstallPlan, PlacesFromTheFourFacts)
{
    auto const plan = UninstallPlan::make("/Users/ana", "/tmp/x", "com.orlavin.tavras", "/Applications/Tavras.app");
    EXPECT_EQ(plan.supportFolder, "/Users/ana/Library/Application Support/Tavras");
    EXPECT_EQ(plan.otherFolders,
        (std::vector<std::filesystem::path> { "/Users/ana/Library/Caches/com.orlavin.tavras", "/Users/ana/Library/HTTPStorages/com.orlavin.tavras",
            "/Users/ana/Library/HTTPStorages/com.orlavin.tavras.binarycookies", "/Users/ana/Library/Saved Application State/com.orlavin.tavras.savedState",
            "/tmp/x/Tavras Converter" }));
    EXPECT_EQ(plan.preferenceDomain, "com.orlavin.tavras");
    EXPECT_EQ(plan.appBundle, std::filesystem::path("/Applications/Tavras.app"));
    // Both journals lie inside the support folder, so removing that folder takes them with it.
    EXPECT_EQ(plan.journals(),
        (std::vector<std::filesystem::path> { "/Users/ana/Library/Application Support/Tavras/DockHidden.json",
            "/Users/ana/Library/Application Support/Tavras/SystemChanges.json" }));
    // The identifier's ".dev" ending selects a separate support folder, which keeps the two
    // variants' data apart.
    EXPECT_EQ(UninstallPlan::make("/Users/ana", "/tmp/x", "com.orlavin.tavras.dev", "/x/T.app").supportFolder,
        "/Users/ana/Library/Application Support/Tavras Dev");
    EXPECT_EQ(plan, UninstallPlan::make("/Users/ana", "/tmp/x", "com.orlavin.tavras", "/Applications/Tavras.app"));

    // A package's location may end in "/".
    for (auto const* location : { "/Applications/Tavras.app/", "/Applications/Tavras.app//" })
        EXPECT_EQ(UninstallPlan::make("/Users/ana", "/tmp/x", "com.orlavin.tavras", location).appBundle, std::filesystem::path(location));
    // The ending must be exactly ".app" in lower case with a name before it. Otherwise `appBundle`
    // stays empty, while the plan itself is still made.
    for (auto const* location : { "/Applications/Tavras.APP", "/Applications/.app/", "/Applications/Tavras", "/Applications/Tavras.zip" }) {
        auto const other = UninstallPlan::make("/Users/ana", "/tmp/x", "com.orlavin.tavras", location);
        EXPECT_FALSE(other.appBundle) << location;
        EXPECT_NE(other, plan);
    }
    // Putting the Mac back comes first and removing the journals last, so the journals outlive the
    // steps between.
    EXPECT_EQ(UninstallPlan::steps.front(), UninstallPlan::Step::putMacBack);
    EXPECT_EQ(UninstallPlan::steps.back(), UninstallPlan::Step::removeJournals);
}
