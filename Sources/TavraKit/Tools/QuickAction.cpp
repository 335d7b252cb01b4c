/*
 * Reads and writes one quick action; only a missing or unreadable id makes reading fail, since
 * every other key has a fallback.
 */
#include "TavraKit/Tools/QuickAction.hpp"

#include "TavraKit/Lossy.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

namespace tavras {

QuickAction QuickAction::decode(platform::Decoder const& d)
{
    QuickAction a;
    a.id = d.required<std::string>("id");
    a.name = platform::prefixCharacters(d.tolerant<std::string>("name").value_or("Quick Action"), maxName);
    a.symbol = platform::prefixCharacters(d.tolerant<std::string>("symbol").value_or("bolt.fill"), maxSymbol);
    a.colour = d.tolerant<RGBAColor>("colour").value_or(defaultColour);
    // Each step is wrapped on its own, so one unreadable step does not cost the whole list.
    a.steps = presentValues(d.tolerant<std::vector<Lossy<QuickStep>>>("steps").value_or(std::vector<Lossy<QuickStep>> {}));
    // Invalid steps leave before the cap: of 35 steps with 10 invalid, all 25 good ones stay,
    // where cutting first could leave 20.
    std::erase_if(a.steps, [](QuickStep const& step) { return !step.isValid(); });
    if (a.steps.size() > maxSteps)
        a.steps.resize(maxSteps);
    a.hotKey = d.tolerant<HotKeyCombo>("hotKey");
    a.showsInMenu = d.tolerant<bool>("showsInMenu").value_or(true);
    return a;
}

void QuickAction::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("symbol", symbol);
    e.set("colour", colour);
    e.set("steps", steps);
    e.setIfPresent("hotKey", hotKey);
    e.set("showsInMenu", showsInMenu);
}

}
