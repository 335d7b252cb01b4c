/*
 * Lists the apps of a layout and converts the layout to stored keys and back; decode and encode
 * have to agree on the three keys.
 */
#include "TavraKit/Tools/WindowLayout.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

std::vector<std::string> WindowLayout::appNames() const
{
    std::vector<std::string> names;
    for (auto const& window : windows) {
        if (std::ranges::none_of(names, [&](std::string const& name) { return platform::sameText(name, window.appName); }))
            names.push_back(window.appName);
    }
    return names;
}

WindowLayout WindowLayout::decode(platform::Decoder const& d)
{
    // Fills the struct by position, so this order must follow the member order; swapping id and
    // name, both strings, would still compile.
    return { d.required<std::string>("id"), d.required<std::string>("name"), d.required<std::vector<SavedWindow>>("windows") };
}

void WindowLayout::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("windows", windows);
}

}
