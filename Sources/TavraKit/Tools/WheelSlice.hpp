#pragma once

#include "TavraKit/RGBAColor.hpp"

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// One slice of the shortcut wheel: a quick action by id or a Shortcut by name.
struct WheelSlice {
    struct Target {
        enum class Kind { quickAction, shortcut };

        Kind kind = Kind::quickAction;
        // The quick action's id or the Shortcut's name.
        std::string text;

        static Target quickAction(std::string id) { return { Kind::quickAction, std::move(id) }; }
        static Target shortcut(std::string name) { return { Kind::shortcut, std::move(name) }; }

        // {"quickAction":{"id":…}} or {"shortcut":{"name":…}}.
        static Target decode(platform::Decoder const&);
        void encode(platform::Encoder&) const;

        bool operator==(Target const&) const = default;
    };

    std::string id;
    Target target;
    std::string symbol;
    // None: the automatic colour.
    std::optional<RGBAColor> colour;

    // The target's text is 1 to 200 characters.
    bool isValid() const;

    static WheelSlice decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WheelSlice const&) const = default;
};

}
