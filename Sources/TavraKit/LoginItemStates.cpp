/*
 * Answers from the newest wish for a path, or else from the known set. toggle stores a wish and
 * finished settles it; paths pass through normalised so that both collections agree on the key.
 */
#include "TavraKit/LoginItemStates.hpp"

namespace tavras {

namespace {

// A bundle path with a trailing "/" names the same app.
std::string normalised(std::string_view path)
{
    // The root path / itself stays whole.
    if (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return std::string(path);
}

}

void LoginItemStates::read(std::set<std::string> const& paths)
{
    m_known.clear();
    for (auto const& path : paths)
        m_known.insert(normalised(path));
}

bool LoginItemStates::opensAtLogin(std::string_view path) const
{
    auto const key = normalised(path);
    if (auto const wish = m_wished.find(key); wish != m_wished.end())
        return wish->second.opensAtLogin;
    return m_known.contains(key);
}

LoginItemStates::Wish LoginItemStates::toggle(std::string_view path)
{
    Wish const wish { !opensAtLogin(path), m_nextTicket++ };
    m_wished.insert_or_assign(normalised(path), wish);
    return wish;
}

void LoginItemStates::finished(std::string_view path, Wish const& wish, bool succeeded)
{
    auto const key = normalised(path);
    if (succeeded) {
        if (wish.opensAtLogin)
            m_known.insert(key);
        else
            m_known.erase(key);
    }
    // Only the wish still on record is dropped. After two quick toggles with tickets 0 and 1,
    // finishing 0 leaves 1 in charge of the switch.
    if (auto const current = m_wished.find(key); current != m_wished.end() && current->second == wish)
        m_wished.erase(current);
}

}
