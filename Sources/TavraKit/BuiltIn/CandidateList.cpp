#include "TavraKit/BuiltIn/CandidateList.hpp"

#include "TavraKit/Backdrop.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"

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
    if (auto photo = backdrop.builtInPhotoFile())
        return hides(CandidateKind::photo4K, *photo, ids);
    if (backdrop.kind == Backdrop::Kind::scene && backdrop.sceneID)
        return hides(CandidateKind::pixel, *backdrop.sceneID, ids) || hides(CandidateKind::pixelLive, *backdrop.sceneID, ids);
    return false;
}

CandidateKind CandidateList::kind(std::string_view entry, std::vector<CandidateKind> const& kinds, CandidateKind fallback, std::set<std::string> const& ids)
{
    for (auto k : kinds) {
        if (hides(k, entry, ids))
            return k;
    }
    return fallback;
}

}
