#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/SystemAppearance.hpp"

#include <optional>
#include <string>

namespace tavras {

// The appearance one look imposes on the Mac, remembered with the look's id.
struct AppearanceChoice {
    std::string lookID;
    std::optional<std::string> basedOn;
    SystemAppearance appearance;

    // Nothing when the look asks nothing of the Mac's appearance.
    static std::optional<AppearanceChoice> make(std::string lookID, std::optional<std::string> basedOn, std::optional<SystemAppearance> const& appearance);

    // The same appearance from the same look, or from a look and its own copy.
    bool isSame(AppearanceChoice const& other) const;

    static AppearanceChoice decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(AppearanceChoice const&) const = default;
};

}
