/*
 * These tests cover how a raw badge text becomes the text shown, when badges are refreshed, and
 * how a set of badges is searched. Texts are trimmed, capped and filtered; a lookup goes by
 * normalised path first and by title when the path is unknown. An empty badge under a known path
 * still settles the lookup, so the title is not consulted.
 */
#include "TavraKit/DockBadge.hpp"
#include "TavraKit/DockBadgeSet.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tavras;

TEST(DockBadge, ShownTexts)
{
    struct Case {
        char const* name;
        std::optional<std::string> raw;
        std::optional<std::string> shown;
    };
    // Plain digits are read as a count, so 007 becomes 7 and anything above 999 becomes 999+, even
    // when it would overflow 64 bits. Other texts keep up to eight graphemes; longer ones keep
    // seven and an ellipsis, so the eleven characters of Downloading become Downloa and the mark.
    // Three or more dotted pieces count as an identifier and show nothing, unless the first piece
    // is a single letter or holds a digit, a piece is empty, or one contains a space.
    Case const cases[] = {
        { "no text", std::nullopt, std::nullopt },
        { "blank", " \n\t", std::nullopt },
        { "padded count", "  12 ", "12" },
        { "leading zeros", "007", "7" },
        { "zero", "0", "0" },
        { "largest shown", "999", "999" },
        { "one more", "1000", "999+" },
        { "beyond 64 bits", "99999999999999999999", "999+" },
        { "signed texts stay texts", "-5", "-5" },
        { "plus sign", "+5", "+5" },
        { "digit with a combining mark", "5\u0301", "5\u0301" },
        { "full-width digits", "\uFF11\uFF12", "\uFF11\uFF12" },
        { "eight characters", "Updating", "Updating" },
        { "eleven characters", "Downloading", "Downloa\u2026" },
        { "graphemes, not bytes", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9\U0001F1EA\U0001F1F8\U0001F1F3\U0001F1F1",
            "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE\U0001F1F9\U0001F1EA\U0001F1F8\U0001F1F3\U0001F1F1" },
        { "nine graphemes", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301\u2026" },
        { "identifier", "com.example.mail", std::nullopt },
        { "padded identifier", " com.example.mail\n", std::nullopt },
        { "two pieces", "ab.cd", "ab.cd" },
        { "one-letter first piece", "a.b.c", "a.b.c" },
        { "digit in the first piece", "v2.x.y", "v2.x.y" },
        { "empty piece", "ab..cd", "ab..cd" },
        { "dash and underscore", "org.my-app.x_1", std::nullopt },
        { "a space in a piece", "ab.c d.e", "ab.c d.e" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockBadge::text(c.raw), c.shown);
    }
}

TEST(DockBadge, RefreshWhileShown)
{
    // Refreshing needs the first flag set, the second clear and a hold other than freeze; each
    // false row breaks one of these.
    EXPECT_TRUE(DockBadge::refreshesWhileShown(true, false, MotionHold::moving));
    EXPECT_TRUE(DockBadge::refreshesWhileShown(true, false, MotionHold::rest));
    EXPECT_FALSE(DockBadge::refreshesWhileShown(true, false, MotionHold::freeze));
    EXPECT_FALSE(DockBadge::refreshesWhileShown(true, true, MotionHold::moving));
    EXPECT_FALSE(DockBadge::refreshesWhileShown(false, false, MotionHold::moving));
}

TEST(DockBadgeSet, ByPathThenByTitle)
{
    // The title table holds different values for Mail and Quiet on purpose: a result of 7 or 5
    // would show that the title had overruled the path.
    DockBadgeSet const set { { { "/Applications/Mail.app", "3" }, { "/Applications/Quiet.app/", "" }, { "/Applications/x/../Notes.app", "Busy" } },
        { { "Quiet", "5" }, { "Chat", "12" }, { "Mail", "7" } } };
    struct Case {
        char const* name;
        std::optional<std::string> path;
        char const* title;
        std::optional<std::string> badge;
    };
    Case const cases[] = {
        { "exact path", "/Applications/Mail.app", "Mail", "3" },
        { "trailing slash", "/Applications/Mail.app/", "Other", "3" },
        { "dot component", "/Applications/./Mail.app", "Other", "3" },
        { "stored with dot-dot", "/Applications/Notes.app", "Notes", "Busy" },
        { "the path decides even when it shows nothing", "/Applications/Quiet.app", "Quiet", std::nullopt },
        { "unknown path falls to the title", "/Applications/Chat.app", "Chat", "12" },
        { "no path", std::nullopt, "Chat", "12" },
        { "neither", "/Applications/None.app", "None", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set.badge(c.path, c.title), c.badge);
    }
    // No new reading keeps the old badges, whereas an empty reading replaces them. Mixing up the
    // two would either blank the badges or leave stale ones.
    EXPECT_EQ(set.updated(std::nullopt), set);
    EXPECT_EQ(set.updated(DockBadgeSet::empty()), DockBadgeSet::empty());
    EXPECT_TRUE(DockBadgeSet::empty().byPath().empty());
    // Two paths to one app: the later in the table's order wins.
    DockBadgeSet const twice { { { "/A/Mail.app", "1" }, { "/A/Mail.app/", "2" } }, {} };
    EXPECT_EQ(twice.byPath(), (std::map<std::string, std::string> { { "/A/Mail.app", "2" } }));
    // Relative paths are taken from the current folder: two of them stay apart.
    DockBadgeSet const relative { { { "Mail.app", "1" }, { "Notes.app", "2" } }, {} };
    EXPECT_EQ(relative.byPath().size(), 2u);
    // The empty title matches nothing, so the badge can only come from the relative path made
    // absolute.
    EXPECT_EQ(relative.badge((std::filesystem::current_path() / "Notes.app").string(), ""), "2");
}
