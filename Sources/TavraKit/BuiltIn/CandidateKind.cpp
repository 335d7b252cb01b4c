/*
 * Gives each candidate kind its heading, folds live pixel scenes into the pixel tab, and builds
 * the ids by which candidates are looked up.
 */
#include "TavraKit/BuiltIn/CandidateKind.hpp"

namespace tavras {

std::string_view CandidateKinds::title(CandidateKind kind)
{
    switch (kind) {
    case CandidateKind::scene: return "Scenes";
    case CandidateKind::photo4K: return "4K Photo";
    case CandidateKind::pixel: return "Pixel";
    case CandidateKind::pixelLive: return "Pixel Live";
    case CandidateKind::dockStyle: return "Dock";
    case CandidateKind::notch: return "Notch";
    case CandidateKind::cursorTrail: return "Cursor Trail";
    case CandidateKind::clickEffect: return "Click";
    case CandidateKind::companion: return "Companion";
    case CandidateKind::companionHome: return "Home";
    case CandidateKind::companionToy: return "Toy";
    }
    return {};
}

CandidateKind CandidateKinds::tab(CandidateKind kind)
{
    return kind == CandidateKind::pixelLive ? CandidateKind::pixel : kind;
}

std::array<CandidateKind, 10> const& CandidateKinds::tabs()
{
    // Filled at compile time in the enum table's order: eleven kinds less pixelLive fill the ten
    // slots exactly. One more kind without a larger array would write past its end, which a
    // constant expression rejects, so the build fails.
    static constexpr std::array<CandidateKind, 10> tabs = [] {
        std::array<CandidateKind, 10> result {};
        std::size_t i = 0;
        for (auto kind : platform::allCases<CandidateKind>()) {
            if (kind != CandidateKind::pixelLive)
                result[i++] = kind;
        }
        return result;
    }();
    return tabs;
}

std::string candidateID(CandidateKind kind, std::string_view entry)
{
    // Kind pixelLive with entry "a/b" gives "pixelLive/a/b".
    std::string id(platform::rawValue(kind));
    id += '/';
    id += entry;
    return id;
}

}
