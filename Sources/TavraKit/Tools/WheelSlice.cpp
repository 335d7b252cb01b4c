/*
 * Reads and writes one wheel slice and checks the length of its target. A target is stored as an
 * object named after its kind, with the text in an inner object, so the kind must be known before
 * the text can be read.
 */
#include "TavraKit/Tools/WheelSlice.hpp"

#include "TavraKit/PayloadCase.hpp"

#include "Platform/Text.hpp"

namespace tavras {

namespace {

constexpr std::size_t maxTargetLength = 200;

}

WheelSlice::Target WheelSlice::Target::decode(platform::Decoder const& d)
{
    if (payload::caseKey(d, { "quickAction", "shortcut" }) == "quickAction")
        return quickAction(d.at("quickAction").required<std::string>("id"));
    return shortcut(d.at("shortcut").required<std::string>("name"));
}

void WheelSlice::Target::encode(platform::Encoder& e) const
{
    platform::Encoder inner;
    inner.set(kind == Kind::quickAction ? "id" : "name", text);
    e.json()[kind == Kind::quickAction ? "quickAction" : "shortcut"] = inner.take();
}

bool WheelSlice::isValid() const
{
    // Bytes are compared first, as a character takes at least one byte; only longer texts need
    // counting. A text of 150 two-byte letters has 300 bytes and still passes.
    return !target.text.empty() && (target.text.size() <= maxTargetLength || platform::characterCount(target.text) <= maxTargetLength);
}

WheelSlice WheelSlice::decode(platform::Decoder const& d)
{
    WheelSlice slice;
    slice.id = d.required<std::string>("id");
    slice.target = d.required<Target>("target");
    slice.symbol = d.required<std::string>("symbol");
    // The one lenient read: a colour that cannot be read leaves the slice on its automatic colour
    // instead of losing the slice.
    slice.colour = d.tolerant<RGBAColor>("colour");
    return slice;
}

void WheelSlice::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("target", target);
    e.set("symbol", symbol);
    e.setIfPresent("colour", colour);
}

}
