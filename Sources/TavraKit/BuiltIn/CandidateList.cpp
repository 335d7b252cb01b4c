/*
 * Tells whether a piece of content is among a set of candidate ids. The tests build on each other:
 * a look asks about its backdrops and parts, a backdrop about its photo or scene, and each ends in
 * a lookup of kind plus entry. The set is passed in, so the same tests work for `hidden()` or for
 * another selection.
 */
#include "TavraKit/BuiltIn/CandidateList.hpp"

#include "TavraKit/Backdrop.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/Look.hpp"

namespace tavras {

namespace {

// Built-in photos under review; ships empty.
std::set<std::string> const& photos()
{
    static std::set<std::string> const ids;
    return ids;
}

}

std::set<std::string> const& CandidateList::hidden()
{
    // Merged on the first call and kept; C++ runs this initialiser once even when threads race for
    // it.
    static std::set<std::string> const all = [] {
        std::set<std::string> result = BuiltInContent::companionCandidateIDs();
        auto const& scenes = BuiltInContent::sceneCandidateIDs();
        result.insert(scenes.begin(), scenes.end());
        result.insert(photos().begin(), photos().end());
        return result;
    }();
    return all;
}

bool CandidateList::hides(CandidateKind kind, std::string_view entry, std::set<std::string> const& ids)
{
    return ids.contains(candidateID(kind, entry));
}

bool CandidateList::hides(Backdrop const& backdrop, std::set<std::string> const& ids)
{
    // A built-in photo settles the answer here, so the scene test below is not reached for it.
    if (auto photo = backdrop.builtInPhotoFile())
        return hides(CandidateKind::photo4K, *photo, ids);
    // The scene id is tried under both kinds: "x" is hidden by "pixel/x" as well as by
    // "pixelLive/x".
    if (backdrop.kind == Backdrop::Kind::scene && backdrop.sceneID)
        return hides(CandidateKind::pixel, *backdrop.sceneID, ids) || hides(CandidateKind::pixelLive, *backdrop.sceneID, ids);
    return false;
}

bool CandidateList::hides(Look const& look, std::set<std::string> const& ids)
{
    // Nothing can match an empty set, so no ids need to be built.
    if (ids.empty())
        return false;
    if (hides(CandidateKind::scene, look.id, ids))
        return true;
    if (hides(look.backdrop, ids))
        return true;
    for (auto const& [display, backdrop] : look.displayBackdrops) {
        if (hides(backdrop, ids))
            return true;
    }
    if (look.notch && hides(CandidateKind::notch, platform::rawValue(look.notch->style), ids))
        return true;
    if (look.cursorTrail && hides(CandidateKind::cursorTrail, platform::rawValue(look.cursorTrail->kind), ids))
        return true;
    if (look.clickEffect && hides(CandidateKind::clickEffect, platform::rawValue(look.clickEffect->kind), ids))
        return true;
    // Topper and motion are both looked up under dockStyle, so one hidden entry of either is
    // enough.
    if (!look.dockDecoration)
        return false;
    return hides(CandidateKind::dockStyle, DockDecoration::candidateEntry(look.dockDecoration->topper), ids)
        || hides(CandidateKind::dockStyle, DockDecoration::candidateEntry(look.dockDecoration->motion), ids);
}

CandidateKind CandidateList::kind(std::string_view entry, std::vector<CandidateKind> const& kinds, CandidateKind fallback, std::set<std::string> const& ids)
{
    // The order of `kinds` decides when an entry is listed under several. With kinds pixel,
    // pixelLive and only "pixelLive/x" in `ids`, "x" gives pixelLive.
    for (auto k : kinds) {
        if (hides(k, entry, ids))
            return k;
    }
    return fallback;
}

}
