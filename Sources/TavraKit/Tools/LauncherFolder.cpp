/*
 * Carries a launcher folder to and from JSON; all three keys are required, though the list may be
 * empty.
 */
#include "TavraKit/Tools/LauncherFolder.hpp"

#include "Platform/Json.hpp"

namespace tavras {

LauncherFolder LauncherFolder::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("id"), d.required<std::string>("name"), d.required<std::vector<std::string>>("apps") };
}

void LauncherFolder::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("apps", apps);
}

}
