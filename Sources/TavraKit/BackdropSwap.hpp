#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace tavras {

// The hand-over from one backdrop to the next: the old one stays on screen
// until the new one is ready. `Item` is the caller's handle of one backdrop
// presentation; the lists returned are what the caller tears down.
template<class Item>
class BackdropSwap {
public:
    struct Ready {
        bool show = false;
        std::vector<Item> awayAfterFade;
        bool operator==(Ready const&) const = default;
    };

    std::optional<Item> const& shown() const { return m_shown; }
    std::optional<Item> const& loading() const { return m_loading; }

    // A present `next` leaves the shown backdrop on screen.
    std::vector<Item> pick(std::optional<Item> next)
    {
        std::vector<Item> away;
        if (m_loading)
            away.push_back(std::move(*m_loading));
        m_loading = std::move(next);
        if (!m_loading) {
            if (m_shown)
                away.push_back(std::move(*m_shown));
            m_shown.reset();
        }
        return away;
    }

    // A late or stale item is ignored.
    Ready ready(Item const& item)
    {
        if (!m_loading || !(*m_loading == item))
            return {};
        Ready result { true, {} };
        if (m_shown)
            result.awayAfterFade.push_back(std::move(*m_shown));
        m_shown = std::move(m_loading);
        m_loading.reset();
        return result;
    }

    // The shown backdrop goes; the failed one stays loading until the next pick.
    std::vector<Item> failed(Item const& item)
    {
        if (!m_loading || !(*m_loading == item))
            return {};
        std::vector<Item> away;
        if (m_shown)
            away.push_back(std::move(*m_shown));
        m_shown.reset();
        return away;
    }

    bool operator==(BackdropSwap const&) const = default;

private:
    std::optional<Item> m_shown;
    std::optional<Item> m_loading;
};

}
