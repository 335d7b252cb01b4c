#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Whether a new copy may be recorded, and as coming from which app: copies
// marked private or transient, copies made in a password manager and
// copies from an uncertain source are never recorded.
namespace ClipboardPrivacy {

inline constexpr std::string_view concealedType = "org.nspasteboard.ConcealedType";
std::set<std::string, std::less<>> const& markerTypes();
extern std::array<std::string_view, 13> const excludedApps;

enum class Skip { marked, excludedApp, uncertainSource };

struct Verdict {
    enum class Kind { keep, skip };

    Kind kind = Kind::keep;
    std::optional<std::string> source;
    Skip reason = Skip::marked;

    static Verdict keep(std::optional<std::string> source) { return { Kind::keep, std::move(source), Skip::marked }; }
    static Verdict skip(Skip reason) { return { Kind::skip, std::nullopt, reason }; }

    bool operator==(Verdict const&) const = default;
};

Verdict verdict(std::set<std::string, std::less<>> const& types, std::optional<std::string_view> reported, std::vector<std::string> const& frontApps);

}

}
