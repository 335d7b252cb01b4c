/*
 * Checks that a hundred new UUID texts are all different, in upper case, and carry the version
 * digit 4 and a valid variant digit.
 */
#include "Platform/UUID.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace tavras::platform;

TEST(UUID, FreshUpperCaseVersionFourTexts)
{
    std::regex const form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        auto text = newUUIDText();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}
