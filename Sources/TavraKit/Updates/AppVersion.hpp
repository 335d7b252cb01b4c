#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// A dotted version number. Missing parts count as 0, so 1.2 and 1.2.0 are
// the same version, though each prints as written.
struct AppVersion {
    std::vector<std::int64_t> parts;

    // Digits only between the dots, surrounding white space trimmed.
    static std::optional<AppVersion> parse(std::string_view text);
    std::string description() const;

    std::strong_ordering operator<=>(AppVersion const& other) const;
    bool operator==(AppVersion const& other) const { return (*this <=> other) == 0; }
    std::size_t hash() const;
};

// One version's part of the changelog.
struct ChangelogEntry {
    AppVersion version;
    std::string subtitle;
    std::vector<std::string> notes;

    std::string id() const { return version.description(); }
    bool operator==(ChangelogEntry const&) const = default;
};

// How the what's-new window was opened.
enum class WhatsNewOpening { afterUpdate, fromUpdatesPage };
std::string_view closeTitle(WhatsNewOpening opening);

struct WhatsNewPresentation {
    std::vector<ChangelogEntry> entries;
    WhatsNewOpening opening = WhatsNewOpening::afterUpdate;

    bool operator==(WhatsNewPresentation const&) const = default;
};

namespace Changelog {

// Entries under "## <version> <subtitle>" headings, notes from "- " or "* "
// lines; nothing else is read and nothing fails.
std::vector<ChangelogEntry> parse(std::string_view text);

}

namespace WhatsNew {

// What changed since the version last seen, up to the running one.
std::vector<ChangelogEntry> entries(std::vector<ChangelogEntry> const& changelog, AppVersion const& running,
    std::optional<AppVersion> const& lastSeen, bool isFirstLaunch);

}

namespace UpdateFeed {

// An https feed on a dotted host (or http on 127.0.0.1 when local feeds are
// allowed), no unfilled template value, and a key of 32 bytes in Base64.
bool isConfigured(std::optional<std::string> const& feedURL, std::optional<std::string> const& publicKey, bool allowsLocalFeed);

}

}

template<>
struct std::hash<tavras::AppVersion> {
    std::size_t operator()(tavras::AppVersion const& version) const noexcept { return version.hash(); }
};
