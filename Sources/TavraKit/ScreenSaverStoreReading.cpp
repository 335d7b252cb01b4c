#include "TavraKit/ScreenSaverStoreReading.hpp"

#include "Platform/PropertyList.hpp"
#include "Platform/Text.hpp"

#include <deque>
#include <vector>

namespace tavras {

using platform::PropertyList;

namespace {

std::optional<PropertyList> parsed(std::string_view bytes)
{
    try {
        return PropertyList::parse(bytes);
    } catch (platform::PropertyListError const&) {
        return std::nullopt;
    }
}

// Any text at any depth holding the name, data blobs searched as nested
// property lists or else as text; keys are not looked at. Walks with its own
// stack so a deeply nested store cannot exhaust the thread's.
bool mentions(PropertyList const& root, std::string_view name)
{
    std::deque<PropertyList> blobs;
    std::vector<PropertyList const*> pending { &root };
    while (!pending.empty()) {
        auto const& value = *pending.back();
        pending.pop_back();
        if (auto const* text = value.string()) {
            if (text->find(name) != std::string::npos)
                return true;
        } else if (auto const* array = value.array()) {
            for (auto it = array->rbegin(); it != array->rend(); ++it)
                pending.push_back(&*it);
        } else if (auto const* dictionary = value.dictionary()) {
            for (auto const& [key, member] : *dictionary)
                pending.push_back(&member);
        } else if (auto const* data = value.data()) {
            if (auto nested = parsed(data->bytes))
                pending.push_back(&blobs.emplace_back(std::move(*nested)));
            else if (platform::repairedUTF8(data->bytes).find(name) != std::string::npos)
                return true;
        }
    }
    return false;
}

}

std::optional<ScreenSaverStoreReading> ScreenSaverStoreReading::of(std::string_view tavrasFileName, std::string_view indexPlist)
{
    auto store = parsed(indexPlist);
    if (!store || !store->dictionary())
        return std::nullopt;
    return ScreenSaverStoreReading { mentions(*store, tavrasFileName) };
}

}
