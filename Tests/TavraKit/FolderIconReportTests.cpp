/*
 * Checks how the outcomes noted for single folders become one paragraph for the user, or no text
 * at all when there is nothing to tell. problem() gathers the entries of like outcome into one
 * sentence, uses the home folder to recognise areas such as Desktop, and joins the sentences in a
 * fixed order. The answers on retrying and on access are drawn from the same entries, so a report
 * has to be filled before it is asked.
 */
#include "TavraKit/FolderIconReport.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Outcome = FolderIconReport::Outcome;

namespace {

// The reason is optional because the drawing sentence drops its brackets when none is known.
FolderIconReport report(std::vector<FolderIconReport::Entry> entries, std::optional<std::string> iconProblem = std::nullopt)
{
    return { std::move(entries), std::move(iconProblem) };
}

}

TEST(FolderIconReport, ProblemParagraphs)
{
    // Up to four folders are named in full, as in "A, B, C and D". Longer lists name three and
    // count the rest: six failures give "A, B, C and 3 other folders", five folders without access
    // end in "2 other folders". The rest is thus at least two, and the plural "folders" fits.
    struct Case {
        char const* name;
        FolderIconReport report;
        // Decides whether a folder lies in a protected area. Two folders inside Desktop become one
        // "your Desktop folder", with or without a slash at the end of home. The match is on whole
        // path parts: /Users/meg/Desktop is not inside /Users/me, so it is called "the Desktop
        // folder". One folder outside the areas, such as C in Music, turns the whole list to
        // "the".
        char const* home;
        // No value means that nothing is shown. Kept icons are mentioned only if no folder was
        // changed or already set and no failure is reported; with X kept and Y changed the report
        // stays silent. Folders that are not plain give way to a failure in the same manner.
        std::optional<std::string> text;
    };
    std::string const hint = " in System Settings \u203a Privacy & Security \u203a Files and Folders.";
    // The row "every sentence in order" lists its entries almost backwards on purpose: the text
    // still runs drawing, access, failed change, failed restore. The order belongs to problem()
    // and does not follow the entries. K, which kept its icon, goes unmentioned there.
    std::vector<Case> const cases {
        { "empty", report({}), "/Users/me", std::nullopt },
        { "changed and restored", report({ { "/Users/me/A", Outcome::changed }, { "/Users/me/B", Outcome::restored } }), "/Users/me",
            std::nullopt },
        { "drawing with a reason", report({ { "/x/A", Outcome::iconUnavailable } }, "no picture"), "/Users/me",
            "Tavras couldn't draw the folder icon (no picture). Press Try Again." },
        { "drawing without a reason", report({ { "/x/A", Outcome::iconUnavailable } }), "/Users/me",
            "Tavras couldn't draw the folder icon. Press Try Again." },
        { "one protected area",
            report({ { "/Users/me/Desktop/A", Outcome::needsAccess }, { "/Users/me/Desktop/B", Outcome::needsAccess } }), "/Users/me",
            "Allow Tavras to access your Desktop folder" + hint },
        { "protected area, home with a slash",
            report({ { "/Users/me/Desktop/A", Outcome::needsAccess }, { "/Users/me/Desktop/B", Outcome::needsAccess } }), "/Users/me/",
            "Allow Tavras to access your Desktop folder" + hint },
        { "two protected areas",
            report({ { "/Users/me/Desktop/A", Outcome::needsAccess }, { "/Users/me/Documents", Outcome::needsAccess } }), "/Users/me",
            "Allow Tavras to access your Desktop and Documents folders" + hint },
        { "a protected area and another folder",
            report({ { "/Users/me/Desktop/A", Outcome::needsAccess }, { "/Users/me/Desktop/B", Outcome::needsAccess },
                { "/Users/me/Music/C", Outcome::needsAccess } }),
            "/Users/me", "Allow Tavras to access the Desktop folder and the C folder" + hint },
        { "a name that only starts like the home folder", report({ { "/Users/meg/Desktop", Outcome::needsAccess } }), "/Users/me",
            "Allow Tavras to access the Desktop folder" + hint },
        { "five unprotected folders summed up",
            report({ { "/v/A", Outcome::needsAccess }, { "/v/B", Outcome::needsAccess }, { "/v/C", Outcome::needsAccess },
                { "/v/D", Outcome::needsAccess }, { "/v/E", Outcome::needsAccess } }),
            "/Users/me", "Allow Tavras to access the A folder, the B folder, the C folder and 2 other folders" + hint },
        { "one failure", report({ { "/Users/me/A", Outcome::failed } }), "/Users/me",
            "Tavras couldn't change the icon of A. Check that it isn't locked (Get Info \u203a Locked)." },
        { "six failures",
            report({ { "/p/A", Outcome::failed }, { "/p/B", Outcome::failed }, { "/p/C", Outcome::failed }, { "/p/D", Outcome::failed },
                { "/p/E", Outcome::failed }, { "/p/F", Outcome::failed } }),
            "/Users/me",
            "Tavras couldn't change the icon of A, B, C and 3 other folders. Check that they aren't locked (Get Info \u203a Locked)." },
        { "four failures are all named",
            report({ { "/p/A", Outcome::failed }, { "/p/B", Outcome::failed }, { "/p/C", Outcome::failed }, { "/p/D", Outcome::failed } }),
            "/Users/me", "Tavras couldn't change the icon of A, B, C and D. Check that they aren't locked (Get Info \u203a Locked)." },
        { "put back failures", report({ { "/p/A", Outcome::restoreFailed }, { "/p/B", Outcome::restoreFailed } }), "/Users/me",
            "Tavras couldn't put back the original icon of A and B. It tries again at the next start." },
        { "every sentence in order",
            report({ { "/p/R", Outcome::restoreFailed }, { "/p/F", Outcome::failed }, { "/Users/me/Downloads/x", Outcome::needsAccess },
                       { "/p/I", Outcome::iconUnavailable }, { "/p/K", Outcome::keptOwnIcon } },
                "disk full"),
            "/Users/me",
            "Tavras couldn't draw the folder icon (disk full). Press Try Again. Allow Tavras to access your Downloads folder" + hint
                + " Tavras couldn't change the icon of F. Check that it isn't locked (Get Info \u203a Locked)."
                  " Tavras couldn't put back the original icon of R. It tries again at the next start." },
        { "kept own icon beside a change", report({ { "/p/X", Outcome::keptOwnIcon }, { "/p/Y", Outcome::changed } }), "/Users/me",
            std::nullopt },
        { "kept own icon beside one already set", report({ { "/p/X", Outcome::keptOwnIcon }, { "/p/Y", Outcome::alreadySet } }),
            "/Users/me", std::nullopt },
        { "kept own icon alone", report({ { "/p/X", Outcome::keptOwnIcon } }), "/Users/me", "X keeps its own icon." },
        { "two kept their icons", report({ { "/p/X", Outcome::keptOwnIcon }, { "/p/Y", Outcome::keptOwnIcon } }), "/Users/me",
            "X and Y keep their own icon." },
        { "kept and not plain", report({ { "/p/X", Outcome::keptOwnIcon }, { "/p/Z.app", Outcome::notAPlainFolder } }), "/Users/me",
            "X keeps its own icon. Tavras can't change Z.app. Only plain folders in your home folder can change." },
        { "a failure hides not plain", report({ { "/p/F", Outcome::failed }, { "/p/Z", Outcome::notAPlainFolder } }), "/Users/me",
            "Tavras couldn't change the icon of F. Check that it isn't locked (Get Info \u203a Locked)." },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.problem(c.home), c.text);
    }
}

TEST(FolderIconReport, RetryAndAccess)
{
    struct Case {
        std::vector<Outcome> outcomes;
        bool worthRetrying;
        bool needsAccess;
    };
    // One retryable outcome is enough, whatever stands beside it: changed with needsAccess gives
    // true for both answers. A folder that kept its own icon or is not plain would end the same
    // way again, so neither counts.
    for (auto const& c : {
             Case { {}, false, false },
             Case { { Outcome::changed, Outcome::restored, Outcome::alreadySet }, false, false },
             Case { { Outcome::keptOwnIcon }, false, false },
             Case { { Outcome::notAPlainFolder }, false, false },
             Case { { Outcome::restoreFailed }, true, false },
             Case { { Outcome::failed }, true, false },
             Case { { Outcome::iconUnavailable }, true, false },
             Case { { Outcome::changed, Outcome::needsAccess }, true, true },
         }) {
        FolderIconReport r;
        // The raw value serves as the folder name, which gives each outcome of a row a path of its
        // own.
        for (auto outcome : c.outcomes)
            r.add("/p/" + std::string(platform::rawValue(outcome)), outcome);
        SCOPED_TRACE(testing::PrintToString(r.entries.size()));
        EXPECT_EQ(r.isWorthRetrying(), c.worthRetrying);
        EXPECT_EQ(r.needsAccess(), c.needsAccess);
    }
}

TEST(FolderIconReport, PathsAndRawValues)
{
    FolderIconReport r;
    r.add("/a", Outcome::failed);
    r.add("/b", Outcome::changed);
    r.add("/c", Outcome::failed);
    EXPECT_EQ(r.paths(Outcome::failed), (std::vector<std::string> { "/a", "/c" }));
    // An outcome that no entry has gives an empty list, not an error.
    EXPECT_EQ(r.paths(Outcome::needsAccess), std::vector<std::string> {});
    EXPECT_EQ(platform::fromRawValue<Outcome>("restoreFailed"), Outcome::restoreFailed);
    // Raw values are matched by case, and an unknown one gives no value instead of throwing.
    EXPECT_EQ(platform::fromRawValue<Outcome>("Changed"), std::nullopt);
}
