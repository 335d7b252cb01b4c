/*
 * Checks how a process is given its role, when an instance gives way to another, and which folder
 * name goes with a bundle ID. The functions under test take bundle, environment, flags, times and
 * instance numbers as arguments, so the cases can run in any order on literal inputs.
 */
#include "TavraKit/AppRole.hpp"
#include "TavraKit/SupportFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::AppRoles;

TEST(AppRole, Decide)
{
    std::string const release(tavrasBundleID);
    std::map<std::string, std::string> const none;
    std::map<std::string, std::string> const testing { { "XCTestBundlePath", "/x" } };
    struct Case {
        char const* name;
        std::optional<std::string> bundle;
        std::map<std::string, std::string> environment;
        bool xctest;
        bool command;
        AppRole role;
    };
    // Own bundle ID outranks the test keys, so the third row stays app, while another bundle with
    // the same keys becomes testHost. A loaded test framework outranks both the own bundle and the
    // command flag.
    for (auto const& c : std::vector<Case> {
             { "app", release, none, false, false, AppRole::app },
             { "command", release, none, false, true, AppRole::command },
             { "own bundle with test keys", release, testing, false, false, AppRole::app },
             { "other bundle with test keys", "com.example.runner", testing, false, false, AppRole::testHost },
             { "test framework loaded", release, none, true, true, AppRole::testHost },
             { "no bundle", std::nullopt, none, false, false, AppRole::unbundled },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decide(c.bundle, c.environment, c.xctest, c.command), c.role);
    }
    EXPECT_TRUE(mayChangeTheMac(AppRole::app));
    EXPECT_FALSE(mayChangeTheMac(AppRole::command));
}

TEST(AppRole, IsTavras)
{
    EXPECT_TRUE(isTavras(std::string(tavrasDevBundleID), std::nullopt));
    EXPECT_FALSE(isTavras(std::nullopt, std::nullopt));
    // The path is normalized before comparing, so the "." and ".." parts vanish. The next path
    // differs only in the case of its last name and is refused.
    EXPECT_TRUE(isTavras(std::nullopt, std::filesystem::path("/Applications/./Tavras.app/Contents/MacOS/../MacOS/Tavras")));
    EXPECT_FALSE(isTavras(std::nullopt, std::filesystem::path("/Applications/Tavras.app/Contents/MacOS/tavras")));
}

TEST(AppRole, ShouldYield)
{
    platform::Date const now { 1000 };
    EXPECT_FALSE(shouldYield(10, now, {}));
    // An entry with the caller's own number never makes it yield, even with an earlier date.
    EXPECT_FALSE(shouldYield(10, now, { { 10, platform::Date { 1 } } }));
    EXPECT_TRUE(shouldYield(10, now, { { 11, now.adding(-1) } }));
    EXPECT_TRUE(shouldYield(10, now, { { 11, std::nullopt } }));
    EXPECT_FALSE(shouldYield(10, std::nullopt, { { 11, now } }));
    // Equal dates are settled by the lower number: 10 yields to 9 but not to 11, so two instances
    // never both yield.
    EXPECT_TRUE(shouldYield(10, now, { { 9, now } }));
    EXPECT_FALSE(shouldYield(10, now, { { 11, now } }));
}

TEST(SupportFolder, Name)
{
    EXPECT_EQ(SupportFolder::name(tavrasDevBundleID), "Tavras Dev");
    EXPECT_EQ(SupportFolder::name(tavrasBundleID), "Tavras");
    EXPECT_EQ(SupportFolder::name(std::nullopt), "Tavras");
    EXPECT_EQ(SupportFolder::name(std::string_view("com.orlavin.tavras.Dev")), "Tavras");
}
