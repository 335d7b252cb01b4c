/*
 * Compares the home folder the live facts report with the user database's entry while HOME points
 * elsewhere.
 */
#include "TavraKit/UserFacts.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

using namespace tavras;

// The live home folder is the user database's, whatever $HOME says.
TEST(UserFacts, LiveHomeFolderComesFromTheUserDatabase)
{
    // The value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    std::optional<std::string> const saved = std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    ::setenv("HOME", "/nowhere/else", 1);
    // Read while HOME is wrong; HOME is then put back before the ASSERT, which could otherwise
    // leave the test early and leak the false value into later tests.
    auto const home = UserFacts::live().homeFolder();
    if (saved)
        ::setenv("HOME", saved->c_str(), 1);
    else
        ::unsetenv("HOME");
    auto const* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    std::string expected = user->pw_dir;
    // Trailing slashes are cut from the expected path, so "/home/a/" is compared as "/home/a", but
    // a lone "/" stays.
    while (expected.size() > 1 && expected.back() == '/')
        expected.pop_back();
    EXPECT_EQ(home, expected);
    auto const region = UserFacts::live().regionCode();
    if (region) {
        EXPECT_FALSE(region->empty());
    }
}
