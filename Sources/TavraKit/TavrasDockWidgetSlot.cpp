/*
 * Checks a widget slot's limits and carries it to and from JSON. Decoding does not run the check,
 * so a decoded slot may be out of range until isValid is asked.
 */
#include "TavraKit/TavrasDockWidgetSlot.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

namespace tavras {

namespace {

bool isShortName(std::string const& text)
{
    auto const count = platform::characterCount(text);
    return count >= 1 && count <= 64;
}

}

bool TavrasDockWidgetSlot::isValid() const
{
    return isShortName(id) && isShortName(kind) && span >= minimumSpan && span <= maximumSpan && index >= 0;
}

TavrasDockWidgetSlot TavrasDockWidgetSlot::decode(platform::Decoder const& d)
{
    // The values fill the fields by position, so their order must follow the struct's declaration
    // order.
    return { d.required<std::string>("id"), d.required<std::string>("kind"), d.required<int>("span"), d.required<int>("index") };
}

void TavrasDockWidgetSlot::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("kind", kind);
    e.set("span", span);
    e.set("index", index);
}

}
