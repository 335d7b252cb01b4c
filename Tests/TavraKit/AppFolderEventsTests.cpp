/*
 * Checks which file system events count as a change to the installed apps. Flags and a path go
 * into one static function along with a list of app paths to ignore, and a plain yes or no comes
 * back. The first test pins the numeric flag values, because raw masks from the event stream must
 * match them bit for bit.
 */
#include "TavraKit/AppFolderEvents.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Flags = AppFolderEvents::Flags;

TEST(AppFolderEvents, FlagValuesAreTheEventStreams)
{
    // The sum is 0x1 + 0x2 + 0x4 + 0x20 = 0x27, so a changed constant shows up here as a wrong
    // total.
    EXPECT_EQ(Flags({ Flags::mustScanSubDirs, Flags::userDropped, Flags::kernelDropped, Flags::rootChanged }).rawValue, 0x27u);
    EXPECT_EQ(Flags({ Flags::created, Flags::removed, Flags::renamed, Flags::isDirectory }).rawValue, 0x20b00u);
}

TEST(AppFolderEvents, MeansAppsChanged)
{
    struct Case {
        char const* path;
        Flags flags;
        bool expected;
    };
    Flags const none {};
    Flags const modified { 0x1000u };
    Flags const ownModified { 0x10000u | 0x1000u };
    for (auto const& c : {
             // Lost events, forced rescans and a changed root win over the ignore list, since the
             // path then no longer tells what happened. After that the outermost bundle decides:
             // Inner.app within Outer.app does not count, not even through its own Info.plist. An
             // app's top-level Info.plist counts with no flags at all, while its icon files do
             // not. Doubled slashes still match the ignored path, and ".APP" is taken as an app.
             Case { "/Applications/Ignored.app/Contents/Resources/x", Flags::kernelDropped, true },
             Case { "/Applications/Ignored.app", Flags::userDropped, true },
             Case { "/Applications/Ignored.app", Flags::mustScanSubDirs, true },
             Case { "/Applications", Flags::rootChanged, true },
             Case { "/Applications/New.app", Flags::created, true },
             Case { "/Applications/New.app", Flags { Flags::removed, Flags::isDirectory }, true },
             Case { "/Applications/New.app", modified, false },
             Case { "/Applications/New.app/", Flags::renamed, true },
             Case { "/Applications/New.app/Contents", Flags::created, true },
             Case { "/Applications/New.app/Contents", ownModified, false },
             Case { "/Applications/New.app/Contents/Info.plist", none, true },
             Case { "/Applications/New.app/Contents/Info.plist", Flags::removed, true },
             Case { "/Applications/New.app/Contents/Resources/AppIcon.icns", Flags::created, false },
             Case { "/Applications/New.app/Icon\r", Flags::created, false },
             Case { "/Applications/Ignored.app", Flags::created, false },
             Case { "//Applications//Ignored.app//Contents/Info.plist", none, false },
             Case { "/Applications/Shout.APP", Flags::created, true },
             Case { "/Applications/Shout.APP/Contents/Resources/x", Flags::created, false },
             Case { "/Applications/Ignored.app/Contents/Helpers/Inner.app", Flags::created, false },
             Case { "/Applications/Outer.app/Contents/Helpers/Inner.app", Flags::created, false },
             Case { "/Applications/Outer.app/Contents/Helpers/Inner.app/Contents/Info.plist", none, false },
             Case { "/Applications/Tools", Flags { Flags::created, Flags::isDirectory }, true },
             Case { "/Applications/Tools", Flags::isDirectory, false },
             Case { "/Applications/readme.txt", Flags::created, false },
             Case { "/", Flags { Flags::isDirectory, Flags::renamed }, true },
             Case { "/Applications/app", Flags { Flags::created, Flags::isDirectory }, true },
         }) {
        SCOPED_TRACE(testing::Message() << c.path << " 0x" << std::hex << c.flags.rawValue);
        EXPECT_EQ(AppFolderEvents::meansAppsChanged(c.path, c.flags, { "/Applications/Ignored.app" }), c.expected);
    }
}
