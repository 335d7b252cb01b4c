#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// The open-at-login switches as the app shows them: what the system last
// reported, overlaid by the person's changes still in flight.
class LoginItemStates {
public:
    struct Wish {
        bool opensAtLogin = false;
        // Which change it belongs to; later changes have larger tickets.
        std::int64_t ticket = 0;

        bool operator==(Wish const&) const = default;
    };

    // The system's list of login items; wishes stay.
    void read(std::set<std::string> const& paths);
    bool opensAtLogin(std::string_view path) const;
    // The change the app must carry out and hand back to `finished`.
    Wish toggle(std::string_view path);
    void finished(std::string_view path, Wish const& wish, bool succeeded);

    bool operator==(LoginItemStates const&) const = default;

private:
    std::set<std::string> m_known;
    std::map<std::string, Wish> m_wished;
    std::int64_t m_nextTicket = 0;
};

}
