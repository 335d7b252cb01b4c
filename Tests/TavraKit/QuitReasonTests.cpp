/*
 * Checks that four-letter quit reasons convert between text and 32-bit numbers, and that reason
 * and sender together decide whether a quit ends the session. The session cases build their
 * reasons with fourCharCode, so they rely on the packing the first test checks.
 */
#include "TavraKit/QuitReason.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(QuitReason, FourCharacterCodes)
{
    EXPECT_EQ(QuitReason::fourCharCode("rlgo"), 0x726C676Fu);
    EXPECT_EQ(QuitReason::text(0x726C676F), "rlgo");
    EXPECT_EQ(QuitReason::fourCharCode(""), 0u);
    EXPECT_EQ(QuitReason::fourCharCode("restart"), QuitReason::fourCharCode("rest"));
    EXPECT_EQ(QuitReason::fourCharCode("ab"), 0x6162u);
    // Two letters fill only the low bytes, 0x00006162, so two NULs lead the text. The explicit
    // length 4 keeps std::string from stopping at the first NUL.
    EXPECT_EQ(QuitReason::text(QuitReason::fourCharCode("ab")), std::string("\0\0ab", 4));
    // A lone 0xFF is not valid UTF-8 and comes out as U+FFFD, three bytes. The literal is split
    // because "ABC" would otherwise be read as more hex digits of \xBD.
    EXPECT_EQ(QuitReason::text(0xFF414243), "\xEF\xBF\xBD" "ABC");
}

TEST(QuitReason, EndsSessionOnlyForTheLoginWindow)
{
    struct Case {
        char const* name;
        std::optional<std::uint32_t> reason;
        std::optional<std::string_view> askedBy;
        bool ends;
    };
    auto const shut = QuitReason::fourCharCode("shut");
    // A missing sender counts like the login window, while "shut" from another app does not end
    // the session.
    Case const cases[] = {
        { "shut, nobody", shut, std::nullopt, true },
        { "shut, login window", shut, "com.apple.loginwindow", true },
        { "shut, other app", shut, "com.example.other", false },
        { "log out", QuitReason::fourCharCode("rlgo"), std::nullopt, true },
        { "restart", QuitReason::fourCharCode("rest"), std::nullopt, true },
        { "outside the set", QuitReason::fourCharCode("logo"), std::nullopt, false },
        { "no reason", std::nullopt, "com.apple.loginwindow", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuitReason::endsSession(c.reason, c.askedBy), c.ends);
    }
    EXPECT_FALSE(QuitReason::meansToReopen(std::nullopt));
    EXPECT_FALSE(QuitReason::meansToReopen("com.apple.loginwindow"));
    EXPECT_TRUE(QuitReason::meansToReopen("com.apple.settings.PrivacySecurity.extension"));
}
