#pragma once

#include <optional>
#include <string>

namespace tavras {

// The detail cards under the readout behave like menus: a click opens or
// closes, and while one is open, pointing at another item switches to it.
struct MenuBarCards {
    struct Event {
        enum class Kind { clicked, pointerEntered, closed };
        Kind kind = Kind::closed;
        std::string id;

        static Event clicked(std::string id) { return { Kind::clicked, std::move(id) }; }
        static Event pointerEntered(std::string id) { return { Kind::pointerEntered, std::move(id) }; }
        static Event closed() { return { Kind::closed, {} }; }

        bool operator==(Event const&) const = default;
    };

    struct Action {
        enum class Kind { open, close };
        Kind kind = Kind::close;
        std::string id;

        static Action open(std::string id) { return { Kind::open, std::move(id) }; }
        static Action close() { return { Kind::close, {} }; }

        bool operator==(Action const&) const = default;
    };

    std::optional<std::string> openID;

    std::optional<Action> handle(Event const& event);

    bool operator==(MenuBarCards const&) const = default;
};

}
