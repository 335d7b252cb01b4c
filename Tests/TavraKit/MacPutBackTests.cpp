/*
 * Checks the decisions behind putting the Mac back when Tavras has ended or is gone. A table of
 * situations is run through decide, and the small helpers that name the agent, find the app's path
 * in the arguments, recognise the Trash and tell whether the work is needed are checked on their
 * own. They are called with plain values, so nothing on the Mac is touched.
 */
#include "TavraKit/MacPutBack.hpp"

#include <gtest/gtest.h>

using namespace tavras;

// While Tavras runs, the answer is nothing, even if the app is missing. If it is missing and not
// running, everything is put back, whether or not changes are left. If it exists, changes must be
// left, and an app that opens at login must also have ended: with opensAtLogin and changesLeft
// set, tavrasEnded alone turns nothing into asAQuit.
TEST(MacPutBack, Decide)
{
    using D = MacPutBack::Decision;
    struct Case {
        MacPutBack::Situation situation;
        D decision;
    };
    // appExists, tavrasRuns, opensAtLogin, changesLeft, tavrasEnded
    Case const cases[] = {
        { { true, false, false, true, false }, D::asAQuit },
        { { true, false, true, true, true }, D::asAQuit },
        { { true, false, true, true, false }, D::nothing },
        { { true, false, false, false, true }, D::nothing },
        { { true, true, false, true, true }, D::nothing },
        { { false, false, true, true, true }, D::everythingThenRemove },
        { { false, false, false, false, false }, D::everythingThenRemove },
        { { false, true, false, true, true }, D::nothing },
        { { true, false, false, false, false }, D::nothing },
    };
    for (auto const& c : cases) {
        auto const& s = c.situation;
        SCOPED_TRACE(testing::Message() << s.appExists << s.tavrasRuns << s.opensAtLogin << s.changesLeft << s.tavrasEnded);
        EXPECT_EQ(MacPutBack::decide(s), c.decision);
    }
}

TEST(MacPutBack, ArgumentsLabelAndTrash)
{
    EXPECT_EQ(MacPutBack::agentLabel("com.orlavin.tavras"), "com.orlavin.tavras.mac-put-back");
    EXPECT_EQ(MacPutBack::agentLabel(""), ".mac-put-back");

    struct PathCase {
        std::vector<std::string> arguments;
        std::optional<std::string> path;
    };
    // The path is whatever follows the first --app, taken as it stands, so a second --app can
    // itself be the value. With nothing after it there is no path.
    for (auto const& c : { PathCase { { "--put-mac-back", "--app", "/Applications/Tavras.app" }, "/Applications/Tavras.app" }, PathCase { { "--app" }, std::nullopt },
             PathCase { { "--app", "P", "--app", "Q" }, "P" }, PathCase { { "--put-mac-back" }, std::nullopt }, PathCase { { "x", "--app", "--app" }, "--app" } }) {
        EXPECT_EQ(MacPutBack::appPath(c.arguments), c.path);
    }

    struct TrashCase {
        char const* path;
        bool inTrash;
    };
    // A whole path component has to be .Trash or .Trashes, in that exact case. The folder itself
    // counts, while x.Trash does not, so a plain search for the text would be wrong.
    for (auto const& c : { TrashCase { "/Users/ana/.Trash/Tavras.app", true }, TrashCase { "/Volumes/Disk/.Trashes/501/Tavras.app", true },
             TrashCase { "/Applications/Tavras.app", false }, TrashCase { "/Users/ana/.trash/Tavras.app", false }, TrashCase { "/Users/ana/Trash/Tavras.app", false },
             TrashCase { "/Users/ana/.Trash", true }, TrashCase { "/Users/ana/x.Trash/Tavras.app", false } }) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MacPutBack::isInTrash(c.path), c.inTrash);
    }

    // One true argument is enough, whichever of the three it is.
    EXPECT_FALSE(MacPutBack::isNeeded(false, false, false));
    EXPECT_TRUE(MacPutBack::isNeeded(true, false, false));
    EXPECT_TRUE(MacPutBack::isNeeded(false, true, false));
    EXPECT_TRUE(MacPutBack::isNeeded(false, false, true));
}
