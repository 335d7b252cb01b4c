/*
 * Pins the values used while candidates are judged: ids and their parsing, verdicts and their JSON
 * form, tallies, filters, and what a hidden id takes away. The id string ties these together,
 * since verdict maps and hidden sets both use it as their key. A tally looks up the listed
 * candidates in the verdict map by id, and a filter then reads its number from that tally.
 */
#include "TavraKit/Backdrop.hpp"
#include "TavraKit/BuiltIn/Candidate.hpp"
#include "TavraKit/BuiltIn/CandidateFilter.hpp"
#include "TavraKit/BuiltIn/CandidateList.hpp"
#include "TavraKit/BuiltIn/CandidateTally.hpp"
#include "TavraKit/BuiltIn/CandidateVerdict.hpp"
#include "TavraKit/Look.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace tavras;
using Mark = CandidateVerdict::Mark;

TEST(Candidate, IdsParseBackToKindAndEntry)
{
    EXPECT_EQ((Candidate { CandidateKind::pixelLive, "polar-night", "Polar Night" }).id(), "pixelLive/polar-night");

    struct Case {
        char const* id;
        std::optional<std::pair<CandidateKind, std::string>> parsed;
    };
    // Parsing splits at the first slash, so "pixel/a/b" gives the kind pixel and the entry "a/b".
    // The kind must match a raw value exactly, case included, and an empty entry is refused.
    Case const cases[] = {
        { "pixel/a/b", std::pair { CandidateKind::pixel, std::string("a/b") } },
        { "photo4K/scene-x.heic", std::pair { CandidateKind::photo4K, std::string("scene-x.heic") } },
        { "pixel/", std::nullopt },
        { "pixels/x", std::nullopt },
        { "Pixel/x", std::nullopt },
        { "no-slash", std::nullopt },
        { "/x", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Candidate::parse(c.id), c.parsed);
    }
}

TEST(Candidate, TitlesTellApartCandidatesOfOneId)
{
    Candidate const a { CandidateKind::scene, "builtin.x", "One" };
    Candidate const b { CandidateKind::scene, "builtin.x", "Two" };
    // The id leaves the title out while equality takes it in. Maps keyed by id treat these two as
    // one, but the hash set below keeps both.
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    std::unordered_set<Candidate> const set { a, b, a };
    EXPECT_EQ(set.size(), 2u);
}

TEST(CandidateVerdict, EmptinessAndJsonForm)
{
    EXPECT_TRUE((CandidateVerdict { std::nullopt, "" }).isEmpty());
    // The note is not trimmed, so a single space already counts as content.
    EXPECT_FALSE((CandidateVerdict { std::nullopt, " " }).isEmpty());
    EXPECT_FALSE((CandidateVerdict { Mark::maybe, "" }).isEmpty());

    // A verdict without a mark is written without that key, while the note is written even when
    // empty.
    EXPECT_EQ(platform::encodeJson(CandidateVerdict {}), R"({"note":""})");
    EXPECT_EQ(platform::encodeJson(CandidateVerdict { Mark::drop, "too dark" }), R"({"mark":"drop","note":"too dark"})");

    // Reading is looser about the mark than about the note: a null mark reads as none, but a
    // missing or null note makes decoding fail.
    EXPECT_EQ(platform::decodeJson<CandidateVerdict>(R"({"mark":null,"note":"x"})"), (CandidateVerdict { std::nullopt, "x" }));
    EXPECT_EQ(platform::decodeJson<CandidateVerdict>(R"({"note":"","mark":"keep"})"), (CandidateVerdict { Mark::keep, "" }));
    test::expectDecodingFailure<CandidateVerdict>(R"({"mark":"keep"})");
    test::expectDecodingFailure<CandidateVerdict>(R"({"mark":"Keep","note":""})", "No Mark \"Keep\"");
    test::expectDecodingFailure<CandidateVerdict>(R"({"note":null})");
}

TEST(CandidateTally, CountsEveryListedCandidate)
{
    Candidate const a { CandidateKind::notch, "a", "A" };
    Candidate const b { CandidateKind::notch, "b", "B" };
    Candidate const c { CandidateKind::notch, "c", "C" };
    std::map<std::string, CandidateVerdict> const verdicts {
        { a.id(), { Mark::keep, "" } },
        { b.id(), { std::nullopt, "think again" } },
        { "notch/unlisted", { Mark::drop, "" } },
    };
    auto const tally = CandidateTally::of({ a, b, c }, verdicts);
    // b has a note but no mark, so it counts as unjudged together with c, which has no verdict: 2
    // in all. The drop for "notch/unlisted" adds nothing because the tally walks the listed
    // candidates, not the verdicts.
    EXPECT_EQ(tally, (CandidateTally { .unjudged = 2, .keep = 1, .maybe = 0, .drop = 0 }));
    EXPECT_EQ(count(CandidateFilter::all, tally), 3);
    EXPECT_EQ(count(CandidateFilter::unjudged, tally), 2);
    EXPECT_EQ(count(CandidateFilter::keep, tally), 1);
    EXPECT_EQ(CandidateTally::of({}, verdicts), CandidateTally {});

    // Duplicates in the list are counted as often as they appear, so one drop verdict for a gives
    // 2 and the total still equals the list's length, 3.
    auto const twice = CandidateTally::of({ a, a, c }, { { a.id(), { Mark::drop, "" } } });
    EXPECT_EQ(twice, (CandidateTally { .unjudged = 1, .drop = 2 }));
    EXPECT_EQ(count(CandidateFilter::drop, twice), 2);
    EXPECT_EQ(count(CandidateFilter::maybe, twice), 0);
}

TEST(CandidateFilter, MatchesItsOwnMark)
{
    std::optional<Mark> const marks[] = { std::nullopt, Mark::keep, Mark::maybe, Mark::drop };
    for (auto filter : platform::allCases<CandidateFilter>()) {
        for (auto mark : marks) {
            SCOPED_TRACE(std::string(platform::rawValue(filter)) + " " + (mark ? std::string(platform::rawValue(*mark)) : "none"));
            // Filters and marks are paired by raw value, so renaming one side alone breaks this
            // check. The filters all and unjudged match no mark by name and are spelled out.
            bool const expected = filter == CandidateFilter::all
                || (filter == CandidateFilter::unjudged && !mark)
                || (mark && platform::rawValue(*mark) == platform::rawValue(filter));
            EXPECT_EQ(matches(filter, mark), expected);
        }
    }
}

TEST(CandidateList, HidesBuiltInPhotosAndPixelScenes)
{
    MediaReference const photo { .file = "scene-x.heic" };
    MediaReference const other { .file = "scene-y.heic" };
    std::set<std::string> const ids { "photo4K/scene-x.heic", "pixelLive/polar-night", "pixel/dusk" };

    struct Case {
        char const* name;
        Backdrop backdrop;
        bool hidden;
    };
    // A photo id hides a slideshow when that photo is its single image; with a second image the
    // slideshow stays. The same file used as media stays too. A scene is looked up under both
    // pixel kinds: "dusk" is hit by "pixel/dusk" and "polar-night" by "pixelLive/polar-night".
    Case const cases[] = {
        { "single built-in photo", Backdrop::slideshow({ photo }, 20), true },
        { "photo among others", Backdrop::slideshow({ photo, other }, 20), false },
        { "another photo", Backdrop::slideshow({ other }, 20), false },
        { "photo as media", Backdrop::ofMedia(photo), false },
        { "live scene", Backdrop::scene("polar-night"), true },
        { "still scene", Backdrop::scene("dusk"), true },
        { "other scene", Backdrop::scene("dawn"), false },
        { "scene without id", Backdrop { .kind = Backdrop::Kind::scene }, false },
        { "desktop", Backdrop::desktop(), false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CandidateList::hides(c.backdrop, ids), c.hidden);
        EXPECT_FALSE(CandidateList::hides(c.backdrop, CandidateList::hidden()));
    }
}

TEST(CandidateList, HidesLooksByTheirTestedParts)
{
    Look plain;
    plain.id = "builtin.harbour";
    plain.name = "Harbour";
    plain.backdrop = Backdrop::scene("harbour");
    plain.companion = CompanionChoice::builtIn("mochi", "Mochi", {});

    // The copy differs from plain just in the parts set below, so an id that hides this look but
    // not plain must have matched one of them.
    auto withParts = plain;
    // The main backdrop is still "harbour", so "pixelLive/polar-night" can match only if the
    // backdrops of single displays are searched too. One matching display is enough to hide the
    // look.
    withParts.displayBackdrops = { { "a", Backdrop::desktop() }, { "b", Backdrop::scene("polar-night") } };
    withParts.notch = NotchDecoration { .style = NotchDecoration::Style::icicles };
    withParts.cursorTrail = CursorTrail { .kind = CursorTrail::Kind::sakura };
    withParts.clickEffect = ClickEffect { .kind = ClickEffect::Kind::zap };
    // A default dock decoration has the values none for topper and for motion, and each gives a
    // dockStyle id of its own. Plain has no dock decoration, so those ids leave it visible.
    withParts.dockDecoration = DockDecoration {};

    struct Case {
        char const* id;
        bool plainHidden;
        bool partsHidden;
    };
    // The look's own id counts as a scene entry, so "scene/builtin.harbour" hides both. Both looks
    // also have the companion mochi, yet "companion/mochi" hides neither: the companion is not
    // among the tested parts.
    Case const cases[] = {
        { "scene/builtin.harbour", true, true },
        { "pixel/harbour", true, true },
        { "pixelLive/polar-night", false, true },
        { "notch/icicles", false, true },
        { "cursorTrail/sakura", false, true },
        { "clickEffect/zap", false, true },
        { "dockStyle/topper.none", false, true },
        { "dockStyle/motion.none", false, true },
        { "dockStyle/topper.rainbow", false, false },
        { "companion/mochi", false, false },
        { "scene/builtin.other", false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        std::set<std::string> const ids { c.id };
        EXPECT_EQ(CandidateList::hides(plain, ids), c.plainHidden);
        EXPECT_EQ(CandidateList::hides(withParts, ids), c.partsHidden);
    }
    EXPECT_FALSE(CandidateList::hides(withParts, {}));
    EXPECT_FALSE(CandidateList::hides(withParts, CandidateList::hidden()));
}
