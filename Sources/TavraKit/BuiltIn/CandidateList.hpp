#pragma once

#include "TavraKit/BuiltIn/CandidateKind.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {
struct Backdrop;
struct Look;
}

namespace tavras::CandidateList {

// Every candidate id hidden from ordinary use; fixed for the life of the process.
std::set<std::string> const& hidden();

bool hides(CandidateKind kind, std::string_view entry, std::set<std::string> const& ids);
// A built-in photo by its file, a scene by its still or live candidate id.
bool hides(Backdrop const& backdrop, std::set<std::string> const& ids);
// The look itself, any of its backdrops, its notch, cursor trail, click
// effect or Dock topper and motion. Companions and other parts are not tested.
bool hides(Look const& look, std::set<std::string> const& ids);

// The first of `kinds` under which `entry` is a candidate in `ids`, else `fallback`.
CandidateKind kind(std::string_view entry, std::vector<CandidateKind> const& kinds, CandidateKind fallback, std::set<std::string> const& ids);

}
