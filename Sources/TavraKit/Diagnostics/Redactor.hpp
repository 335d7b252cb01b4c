#pragma once

#include <functional>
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

    // Never fails: from where the matcher gives up on a text, if it ever
    // does, the rest becomes "<redacted>".
    std::string redact(std::string_view text) const;
    // For a text that is to lose the scalars `dropped` picks (control
    // characters, say): what redaction finds in the text as it stands and
    // what it finds with those scalars gone are both replaced, and the
    // scalars are then left out, from the placeholders too. Either reading
    // can show a secret that the other hides: a control character bounds a
    // name that would run into the next word without it, and splits an
    // address that is whole without it.
    std::string redactDropping(std::string_view text, std::function<bool(char32_t)> const& dropped) const;

    bool operator==(Redactor const&) const = default;
};

}
