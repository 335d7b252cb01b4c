/*
 * Reads and writes a kept app as JSON under the same two keys.
 */
#include "TavraKit/Tools/KeptApp.hpp"

#include "Platform/Json.hpp"

namespace tavras {

KeptApp KeptApp::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("bundleID"), d.required<std::string>("name") };
}

void KeptApp::encode(platform::Encoder& e) const
{
    e.set("bundleID", bundleID);
    e.set("name", name);
}

}
