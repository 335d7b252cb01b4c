/*
 * Checks the rules for replacing a person's desktop picture and giving it back. A record remembers
 * the original, the picture applied, when and by which process. From that and the picture now
 * shown, the rules decide whether to learn a new original, whether macOS fell back to its default
 * picture by itself, what to restore, and when a record may go. The rules are handed the time, the
 * process number and the file check, so the tests need no real files or clock.
 */
#include "TavraKit/DesktopPictureRules.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
namespace Rules = DesktopPictureRules;
using platform::Date;
using platform::URL;

namespace {

// The rules tell their own pictures from a person's by this folder, so the two tavras URLs lie
// inside it and the others outside.
URL const folder = URL::fileURL("/Users/a/Support/Wallpaper", true);
URL const ours = *URL::parse("file:///Users/a/Support/Wallpaper/tavras-1-2560x1440.jpg");
URL const oursNext = *URL::parse("file:///Users/a/Support/Wallpaper/tavras-2-2560x1440.jpg");
URL const mine = *URL::parse("file:///Users/a/Pictures/Lake.jpg");
URL const other = *URL::parse("file:///Users/a/Pictures/Hills.png");
Date const now { 700'000'000 };
// Stands for the running process; a record written by 7 belongs to another run.
std::int32_t const us = 4242;

// Must stay below mine, because constants in one file are initialised from top to bottom.
DesktopPicture const minePicture { mine, 2, true, std::vector<double> { 0.1, 0.2, 0.3, 1 } };

DesktopPictureRecord taken(std::optional<std::int32_t> by = us, double ago = 10)
{
    // Stands for a takeover made some seconds before now: the person's picture was shown, and ours
    // was put in its place.
    return DesktopPictureRecord::make("A", minePicture, ours, std::nullopt, now.adding(-ago), by, "hw");
}

// These two replace the check for a file on disk, to test an original that is still there and one
// that was deleted.
auto const exists = [](URL const&) { return true; };
auto const gone = [](URL const&) { return false; };

}

TEST(DesktopPictureRules, RecordLearnsThePersonsPictureOnly)
{
    // With no earlier record, the picture shown is the person's and becomes the original.
    auto const first = Rules::record("A", ours, minePicture, std::nullopt, std::nullopt, folder, now, std::nullopt, us, std::nullopt, std::nullopt);
    EXPECT_EQ(first, DesktopPictureRecord::make("A", minePicture, ours, std::nullopt, now, us, std::nullopt));
    EXPECT_EQ(first.otherSpaces, std::nullopt);
    EXPECT_EQ(first.keptAtSessionEnd, std::nullopt);

    // While our picture is shown the original is carried forward, with hands-off and hardware.
    auto previous = taken();
    previous.handsOff = true;
    auto const again = Rules::record("A", oursNext, DesktopPicture { ours }, previous, std::nullopt, folder, now, std::nullopt, us, std::nullopt, std::nullopt);
    EXPECT_EQ(again.original, minePicture);
    EXPECT_EQ(again.applied, oursNext);
    EXPECT_EQ(again.handsOff, true);
    // No hardware was passed this time, so the earlier value is kept; a new value, as in hw2
    // below, replaces it.
    EXPECT_EQ(again.hardware, "hw");

    // Somebody else's picture becomes the new original.
    auto const changed = Rules::record("A", ours, DesktopPicture { other }, taken(), std::nullopt, folder, now, std::nullopt, us, std::nullopt, "hw2");
    EXPECT_EQ(changed.original, DesktopPicture { other });
    EXPECT_EQ(changed.hardware, "hw2");
}

TEST(DesktopPictureRules, RecordAdoptsAnOrphanOnlyWithoutItsOwn)
{
    // An orphan is a record left under another display name; here it holds the original that A has
    // lost.
    auto orphan = taken();
    orphan.display = "B";
    auto const adopted = Rules::record("A", ours, DesktopPicture { ours }, std::nullopt, orphan, folder, now, std::nullopt, us, std::nullopt, std::nullopt);
    EXPECT_EQ(adopted.original, minePicture);
    // An earlier record for the display itself blocks the orphan, even though that record has no
    // original to offer.
    auto previous = taken();
    previous.original = std::nullopt;
    auto const ignored = Rules::record("A", ours, DesktopPicture { ours }, previous, orphan, folder, now, std::nullopt, us, std::nullopt, std::nullopt);
    EXPECT_EQ(ignored.original, std::nullopt);
    // The person's own picture is on show, so there is nothing to adopt.
    EXPECT_FALSE(Rules::adoptsOrphan(minePicture, std::nullopt, orphan, folder));
}

TEST(DesktopPictureRules, RecordAfterAFallbackKeepsTheWriter)
{
    // The records were written 60 seconds ago and the start came 5 seconds ago, so the default
    // picture on show counts as a fallback and not as the person's choice.
    Date const booted = now.adding(-5);
    auto const fellBack = Rules::record("A", ours, DesktopPicture { Rules::systemDefault() }, taken(us, 60), std::nullopt, folder, now, booted, 99, std::nullopt, std::nullopt);
    EXPECT_EQ(fellBack.original, minePicture);
    // The writer stays 4242 although process 99 makes the record. The fallback rule judges a
    // record of another run differently from one of the same process.
    EXPECT_EQ(fellBack.journaledBy, us);
    auto const unwritten = Rules::record("A", ours, DesktopPicture { Rules::systemDefault() }, taken(std::nullopt, 60), std::nullopt, folder, now, booted, 99,
        std::nullopt, std::nullopt);
    // With no earlier writer, 0 is stored, which is also different from 99.
    EXPECT_EQ(unwritten.journaledBy, 0);
}

TEST(DesktopPictureRules, FallbackWindows)
{
    auto const fallen = Rules::systemDefault();
    struct Case {
        char const* name;
        std::optional<URL> current;
        DesktopPictureRecord record;
        std::optional<Date> bootedAt;
        std::optional<Date> sessionBegan;
        bool fellBack;
    };
    // Written by this process 100 seconds ago, so that only the original differs from the first
    // cases of the table.
    auto withOriginal = [](URL url) {
        auto r = taken(us, 100);
        r.original = DesktopPicture { url };
        return r;
    };
    auto keptAtEnd = [](double keptAgo) {
        // Another run wrote this 10 seconds ago, which alone would count as a fallback. Only the
        // session times can turn the answer to no.
        auto r = taken(7, 10);
        r.keptAtSessionEnd = now.adding(-keptAgo);
        return r;
    };
    auto handsOff = [] {
        // Another run 10 seconds ago would count as well, so the flag alone causes the refusal.
        auto r = taken(7, 10);
        r.handsOff = true;
        return r;
    };
    // The default picture must be on show, and the record must be dated and hold a different
    // original. Then it counts if the record is older than the last start, whoever wrote it: 100
    // seconds ago with a start 50 ago passes, with a start 150 ago it does not. A record of
    // another run also counts while it is less than 30 seconds old, but not if it lies in the
    // future.
    Case const cases[] = {
        { "ours, before boot", fallen, taken(us, 100), now.adding(-50), std::nullopt, true },
        { "ours, after boot", fallen, taken(us, 100), now.adding(-150), std::nullopt, false },
        { "ours, no boot time", fallen, taken(us, 100), std::nullopt, std::nullopt, false },
        { "unwritten, before boot", fallen, taken(std::nullopt, 100), now.adding(-50), std::nullopt, true },
        { "other run 29.9 s ago", fallen, taken(7, 29.9), std::nullopt, std::nullopt, true },
        { "other run 30 s ago", fallen, taken(7, 30), std::nullopt, std::nullopt, false },
        { "other run in the future", fallen, taken(7, -1), std::nullopt, std::nullopt, false },
        { "other run long ago, restarted", fallen, taken(7, 3600), now.adding(-60), std::nullopt, true },
        { "original is the default", fallen, withOriginal(Rules::systemDefault()), now.adding(-50), std::nullopt, false },
        { "default by another spelling", *URL::parse("file:///System/Library/./CoreServices/DefaultDesktop.heic"), taken(us, 100), now.adding(-50), std::nullopt, true },
        { "another picture", mine, taken(us, 100), now.adding(-50), std::nullopt, false },
        { "nothing shown", std::nullopt, taken(us, 100), now.adding(-50), std::nullopt, false },
        { "hands off", fallen, handsOff(), std::nullopt, std::nullopt, false },
        { "no journal date", fallen, [] { auto r = taken(7); r.journaledAt = std::nullopt; return r; }(), now.adding(-1), std::nullopt, false },
        { "kept at end, session began before", fallen, keptAtEnd(60), std::nullopt, now.adding(-120), false },
        { "kept at end, next session 100 s in", fallen, keptAtEnd(200), std::nullopt, now.adding(-100), true },
        { "kept at end, next session 601 s in", fallen, keptAtEnd(700), std::nullopt, now.adding(-601), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // For records kept at a session's end, the beginning of the session takes over. It must
        // come after the keeping, and not too long ago: 100 seconds passes, 601 does not, even
        // though the journal date is only 10 seconds old.
        EXPECT_EQ(Rules::macOSFellBack(c.current, c.record, c.bootedAt, now, us, c.sessionBegan), c.fellBack);
    }
    // Without a record there is nothing macOS could have fallen back from.
    EXPECT_FALSE(Rules::macOSFellBack(fallen, std::nullopt, now, now, us, std::nullopt));
}

TEST(DesktopPictureRules, Orphans)
{
    auto away = [](char const* display, std::optional<std::string> hardware, bool withOriginal = true) {
        auto r = taken();
        r.display = display;
        r.hardware = std::move(hardware);
        if (!withOriginal)
            r.original = std::nullopt;
        return r;
    };
    std::set<std::string, std::less<>> const connected { "C" };
    // Only B fits: C is connected and D has other hardware.
    EXPECT_EQ(Rules::orphan("hw", { away("B", "hw"), away("C", "hw"), away("D", "x") }, connected), away("B", "hw"));
    // Two records fit equally well, so neither is chosen. A guess could give a display the wrong
    // picture.
    EXPECT_EQ(Rules::orphan("hw", { away("B", "hw"), away("D", "hw") }, connected), std::nullopt);
    EXPECT_EQ(Rules::orphan("hw", { away("B", "hw", false) }, connected), std::nullopt);
    // Missing hardware matches nothing, whether it is missing in the record or, below, in the
    // question.
    EXPECT_EQ(Rules::orphan("hw", { away("B", std::nullopt) }, connected), std::nullopt);
    EXPECT_EQ(Rules::orphan(std::nullopt, { away("B", "hw") }, connected), std::nullopt);
}

TEST(DesktopPictureRules, ShownWhileTheSystemCatchesUp)
{
    DesktopPicture const read { mine };
    DesktopPicture const set { ours };
    struct Case {
        char const* name;
        std::optional<DesktopPicture> read;
        std::optional<DesktopPicture> lastSet;
        std::optional<URL> before;
        bool lastSetIsTavras;
        std::optional<DesktopPicture> shown;
    };
    // After a picture is set, the system may still report the one before. If the picture read
    // equals that former one, the last one set is taken as shown. This holds only if the flag
    // agrees with the folder: ours lies inside it, so false makes the rule trust what was read.
    // Any third picture is believed as read.
    Case const cases[] = {
        { "nothing set", read, std::nullopt, mine, true, read },
        { "still the former", read, set, mine, true, set },
        { "both absent", std::nullopt, set, std::nullopt, true, set },
        { "flag contradicts the folder", read, set, mine, false, read },
        { "caught up", set, set, mine, true, set },
        { "something else", DesktopPicture { other }, set, mine, true, DesktopPicture { other } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::shown(c.read, c.lastSet, c.before, c.lastSetIsTavras, folder), c.shown);
    }
}

TEST(DesktopPictureRules, HandBack)
{
    // The wait is what remains of the second number, 5 - 2 = 3, and never less than 0.
    EXPECT_EQ(Rules::waitBeforePuttingBack(2, 5), 3);
    EXPECT_EQ(Rules::waitBeforePuttingBack(6, 5), 0);
    EXPECT_EQ(Rules::waitBeforePuttingBack(std::nullopt, 5), 0);
    // Plain subtraction would give 6 here, longer than the whole wait. Negative and NaN times
    // count as no wait instead.
    EXPECT_EQ(Rules::waitBeforePuttingBack(-1, 5), 0);
    EXPECT_EQ(Rules::waitBeforePuttingBack(std::nan(""), 5), 0);

    // Names the same file as the original in another spelling, so paths have to be normalised
    // before they are compared.
    URL const dotted = *URL::parse("file:///Users/a/./Pictures/Lake.jpg");
    EXPECT_FALSE(Rules::someoneElsesPicture(Rules::systemDefault(), taken(), folder));
    EXPECT_FALSE(Rules::someoneElsesPicture(dotted, taken(), folder));
    EXPECT_FALSE(Rules::someoneElsesPicture(ours, taken(), folder));
    EXPECT_TRUE(Rules::someoneElsesPicture(other, taken(), folder));
    auto bare = taken();
    bare.original = std::nullopt;
    // With no original to compare, a picture that is neither ours nor the default belongs to
    // somebody else. Without any record, below, the answer is no.
    EXPECT_TRUE(Rules::someoneElsesPicture(other, bare, folder));
    EXPECT_FALSE(Rules::someoneElsesPicture(other, std::nullopt, folder));

    DesktopPicture const fallback { Rules::systemDefault() };
    auto handsOff = taken();
    handsOff.handsOff = true;
    EXPECT_EQ(Rules::restore(ours, taken(), folder, std::nullopt, now, us, std::nullopt, exists), minePicture);
    // Hands-off does not stop the original from being given back.
    EXPECT_EQ(Rules::restore(ours, handsOff, folder, std::nullopt, now, us, std::nullopt, exists), minePicture);
    // An original whose file is gone cannot be set, so the system's default takes its place, as it
    // does when no original is known.
    EXPECT_EQ(Rules::restore(ours, taken(), folder, std::nullopt, now, us, std::nullopt, gone), fallback);
    EXPECT_EQ(Rules::restore(ours, bare, folder, std::nullopt, now, us, std::nullopt, exists), fallback);
    // An empty answer means leave the desktop alone. The person's picture is already there, or, in
    // the next line, it is not known what is shown.
    EXPECT_EQ(Rules::restore(mine, taken(), folder, std::nullopt, now, us, std::nullopt, exists), std::nullopt);
    EXPECT_EQ(Rules::restore(std::nullopt, taken(), folder, std::nullopt, now, us, std::nullopt, exists), std::nullopt);
    // The default is on show, but the record is older than the start. That is a fallback and not a
    // choice, so the original is put back.
    EXPECT_EQ(Rules::restore(Rules::systemDefault(), taken(us, 100), folder, now.adding(-50), now, us, std::nullopt, exists), minePicture);

    // A picture on show that is not ours is returned without asking whether its file exists; the
    // check applies to a remembered original only.
    EXPECT_EQ(Rules::personsOwn(mine, taken(), folder, gone), mine);
    EXPECT_EQ(Rules::personsOwn(std::nullopt, taken(), folder, exists), std::nullopt);
    EXPECT_EQ(Rules::personsOwn(ours, taken(), folder, exists), mine);
    EXPECT_EQ(Rules::personsOwn(ours, taken(), folder, gone), Rules::systemDefault());
    // Our picture is shown but no record tells what was there before, so the default is the
    // answer.
    EXPECT_EQ(Rules::personsOwn(ours, std::nullopt, folder, exists), Rules::systemDefault());
}

TEST(DesktopPictureRules, DroppingRecords)
{
    auto flagged = [](std::optional<bool> handsOff, std::optional<bool> otherSpaces) {
        auto r = taken();
        r.handsOff = handsOff;
        r.otherSpaces = otherSpaces;
        return r;
    };
    struct Case {
        char const* name;
        DesktopPictureRecord record;
        bool keep, endingHandsOff, sessionEnding;
        bool drops;
    };
    // A session's end and the wish to keep both preserve the record, the latter even when
    // hands-off ends. Ending hands-off otherwise drops it despite its flag. In the ordinary case a
    // true flag for hands-off or other Spaces preserves it, and an unset flag counts as false.
    Case const cases[] = {
        { "session end", flagged(std::nullopt, std::nullopt), false, false, true, false },
        { "hands off ends", flagged(true, std::nullopt), false, true, false, true },
        { "hands off ends, kept", flagged(true, std::nullopt), true, true, false, false },
        { "kept", flagged(std::nullopt, std::nullopt), true, false, false, false },
        { "ordinary", flagged(std::nullopt, std::nullopt), false, false, false, true },
        { "ordinary, other Spaces", flagged(std::nullopt, true), false, false, false, false },
        { "ordinary, hands off", flagged(true, false), false, false, false, false },
        { "ordinary, both false", flagged(false, false), false, false, false, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::dropsRecord(c.record, c.keep, c.endingHandsOff, c.sessionEnding), c.drops);
    }
}

TEST(DesktopPictureRules, TakingOver)
{
    struct Case {
        char const* url;
        bool canTakeOver;
    };
    // A picture must be a local file with a still image's extension, in either case. Paths through
    // Aerials, idleassetsd or a thumbnails folder are refused even for image files. Files in our
    // own folder pass regardless, as the .mov there shows.
    Case const cases[] = {
        { "file:///Users/a/Pictures/Lake.jpg", true },
        { "file:///Users/a/Pictures/LAKE.JPEG", true },
        { "file:///Users/a/Pictures/Lake.mov", false },
        { "file:///Users/a/Pictures/Lake", false },
        { "file:///Library/Aerials/x.heic", false },
        { "file:///Users/a/Library/idleassetsd/x.heic", false },
        { "file:///Users/a/.thumbnails/x.png", false },
        { "file:///Users/a/Thumbnails/x.png", false },
        { "file:///Users/a/Support/Wallpaper/tavras-1-2x2.mov", true },
        { "https://example.com/x.jpg", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Rules::canTakeOver(DesktopPicture { *URL::parse(c.url) }, folder), c.canTakeOver);
    }
    EXPECT_FALSE(Rules::canTakeOver(std::nullopt, folder));
    auto handsOff = taken();
    handsOff.handsOff = true;
    // The form that takes a record adds one condition: hands-off refuses even our own picture,
    // which the folder rule would accept.
    EXPECT_FALSE(Rules::canTakeOver(DesktopPicture { ours }, handsOff, folder));
    EXPECT_TRUE(Rules::canTakeOver(DesktopPicture { mine }, taken(), folder));

    EXPECT_TRUE(Rules::needsSetting(std::nullopt, ours));
    // Once x/.. is resolved this is the same file, so setting it again is not needed.
    EXPECT_FALSE(Rules::needsSetting(*URL::parse("file:///Users/a/Support/Wallpaper/x/../tavras-1-2560x1440.jpg"), ours));
    EXPECT_TRUE(Rules::needsSetting(mine, ours));
    // Two calls must agree, as records are matched to their writer by this number.
    EXPECT_EQ(Rules::thisProcess(), Rules::thisProcess());
    // The fallback rule compares the shown picture with this address, so a change here alters what
    // counts as a fallback.
    EXPECT_EQ(Rules::systemDefault().text(), "file:///System/Library/CoreServices/DefaultDesktop.heic");
}
