#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Strips personal details from free text before it leaves the Mac: the
// home folder and other paths, e-mail, hardware and network addresses,
// UUIDs, coordinates, secret-looking tokens, the Mac's network names and
// the person's names, each replaced by a placeholder that says what stood
// there. A plain value; `redact` may run on any thread.
struct Redactor {
    struct Identity {
        // As the system gives it, with or without a final "/".
        std::string homeDirectory {};
        // An account name, a full name; each may hold several words.
        std::vector<std::string> userNames {};
        // Each used whole.
        std::vector<std::string> hostNames {};

        bool operator==(Identity const&) const = default;
    };

    Identity identity;

    // The home-folder names that path redaction shows in the clear.
    static std::set<std::string> const& knownFolders();

    std::string redact(std::string_view text) const;

    bool operator==(Redactor const&) const = default;
};

}
