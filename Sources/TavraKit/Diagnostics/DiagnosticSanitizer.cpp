/*
 * Prepares looks and settings for a report in stages. A typed copy first gets its own-look ids,
 * media files and display names replaced by labels or descriptions. The copy is then encoded,
 * parsed back as plain JSON and put through DiagnosticAllowlist::clean, after which some fields
 * are overwritten with counts or fixed phrases. The order matters: the allowlist keeps whatever
 * stands in listed fields such as "file" and "display", so those must be replaced before it, while
 * the final phrases would be struck out if they were set before it.
 */
#include "TavraKit/Diagnostics/DiagnosticSanitizer.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/DiagnosticAllowlist.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

// Stands in for the whole JSON text when encoding, parsing or writing fails, so the caller gets a
// string and no exception.
constexpr char const* unwritable = "(couldn't be written out)";

char const* kindWord(MediaKind kind)
{
    switch (kind) {
    case MediaKind::image:
        return "image";
    case MediaKind::animatedImage:
        return "animatedImage";
    case MediaKind::video:
        return "video";
    case MediaKind::audio:
        return "audio";
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new kind is not handled.
    return "image";
}

// Keys become labels; of two keys with the same label the first met stays.
template<class T, class Label, class Change>
std::map<std::string, T> relabelled(std::map<std::string, T> const& byDisplay, Label&& label, Change&& change)
{
    std::map<std::string, T> result;
    for (auto const& [display, value] : byDisplay)
        result.emplace(label(display), change(value));
    return result;
}

}

// All displays without a number share one label, so they can't be told apart in the result.
std::string DiagnosticSanitizer::displayLabel(std::string const& display) const
{
    auto const found = displayNumbers.find(display);
    return found == displayNumbers.end() ? "a display not connected" : "display " + std::to_string(found->second);
}

// Names that start with "scene-" are kept; others shrink to kind and size. Units are decimal:
// 2,500,000 bytes give "2.5 MB", 999,999 give "1000 KB" and 400 give "0 KB".
std::string DiagnosticSanitizer::describe(std::string_view file, MediaKind kind) const
{
    if (file.starts_with("scene-"))
        return std::string(file);
    auto const found = mediaBytes.find(std::string(file));
    if (found == mediaBytes.end())
        return std::string(kindWord(kind)) + ", size unknown";
    auto const bytes = found->second;
    auto const size = bytes > 999'999 ? platform::format("%.1f MB", static_cast<double>(bytes) / 1'000'000.0)
                                      : std::to_string(static_cast<std::int64_t>(std::round(static_cast<double>(bytes) / 1000.0))) + " KB";
    return std::string(kindWord(kind)) + ", " + size;
}

// Id, name and summary change only for a person's own look. Files and display names are replaced
// in built-in looks too, since a person can have set those there.
Look DiagnosticSanitizer::look(Look const& look) const
{
    auto copy = look;
    if (!look.id.starts_with("builtin.")) {
        copy.id = "own look";
        copy.name = "Own look";
        copy.summary.clear();
    }
    // Takes its backdrop by value, so the look passed in stays as it was.
    auto backdrop = [this](Backdrop b) {
        if (b.media)
            b.media->file = describe(b.media->file, b.media->kind);
        if (b.slides) {
            for (auto& slide : *b.slides)
                slide.file = describe(slide.file, slide.kind);
        }
        return b;
    };
    copy.backdrop = backdrop(look.backdrop);
    auto const label = [this](std::string const& display) { return displayLabel(display); };
    // Two displays that are not connected get the same label, and only the one whose original key
    // sorts first is kept.
    copy.displayBackdrops = relabelled(look.displayBackdrops, label, backdrop);
    copy.displayEffects = relabelled(look.displayEffects, label, [](auto const& effects) { return effects; });
    if (copy.companion && copy.companion->movement.spot && copy.companion->movement.spot->display)
        copy.companion->movement.spot->display = displayLabel(*copy.companion->movement.spot->display);
    return copy;
}

std::string DiagnosticSanitizer::settingsJSON(AppSettings const& settings) const
{
    try {
        auto copy = settings;
        // An absent id stays absent, so that "not set" can still be told from an own look.
        auto const ownLook = [](std::optional<std::string>& id) {
            if (id && !id->starts_with("builtin."))
                id = "own look";
        };
        if (!copy.activeLookID.starts_with("builtin."))
            copy.activeLookID = "own look";
        ownLook(copy.screenSaverLookID);
        auto& a = copy.autoSwitch;
        for (auto* id : { &a.morningLookID, &a.dayLookID, &a.eveningLookID, &a.nightLookID, &a.springLookID, &a.summerLookID,
                 &a.autumnLookID, &a.winterLookID })
            ownLook(*id);

        // One number per own look across both spot maps, in code-point order.
        std::map<std::string, std::size_t> ownNumbers;
        // Ids are gathered from both maps before any number is given, so a look has the same
        // number in each. With "b" in one map and "a" and "b" in the other, "a" is 1 and "b" is 2
        // in both.
        for (auto const* spots : { &settings.companionSpots, &settings.homeSpots }) {
            for (auto const& [id, spot] : *spots) {
                if (!id.starts_with("builtin."))
                    ownNumbers.emplace(id, 0);
            }
        }
        std::size_t number = 0;
        for (auto& [id, n] : ownNumbers)
            n = ++number;
        auto const relabelledSpots = [&](std::map<std::string, CompanionSpot> const& spots) {
            std::map<std::string, CompanionSpot> result;
            for (auto spot : spots) {
                if (spot.second.display)
                    spot.second.display = displayLabel(*spot.second.display);
                // The lookup by at() can't miss, because the loop above gathered each own id of
                // both maps. The "own look 3" form is one the allowlist keeps as a key.
                auto key = spot.first.starts_with("builtin.") ? spot.first : "own look " + std::to_string(ownNumbers.at(spot.first));
                result.emplace(std::move(key), spot.second);
            }
            return result;
        };
        copy.companionSpots = relabelledSpots(settings.companionSpots);
        copy.homeSpots = relabelledSpots(settings.homeSpots);
        // The companion chosen in the settings stands on a display as a look's does.
        if (copy.companion && copy.companion->movement.spot && copy.companion->movement.spot->display)
            copy.companion->movement.spot->display = displayLabel(*copy.companion->movement.spot->display);
        // The background sound's own file is a file name the person chose.
        if (copy.backgroundSound && copy.backgroundSound->media)
            copy.backgroundSound->media->file = describe(copy.backgroundSound->media->file, copy.backgroundSound->media->kind);

        for (auto& layout : copy.windowTools.layouts) {
            for (auto& window : layout.windows) {
                if (window.display)
                    window.display = displayLabel(*window.display);
            }
        }

        for (auto& widget : copy.widgets.instances) {
            // The place is a local copy, so the new label takes effect only through setPlace.
            auto place = widget.place();
            if (!place.isDock() && place.spot && place.spot->display) {
                place.spot->display = displayLabel(*place.spot->display);
                widget.setPlace(std::move(place));
            }
        }
        // Emptied before encoding, so the city names never reach the JSON. The count further down
        // is therefore taken from the original settings.
        copy.widgets.worldClocks.clear();

        auto const parsed = platform::parseJson(platform::encodeJson(copy));
        if (!parsed.is_object())
            return unwritable;
        auto cleaned = DiagnosticAllowlist::clean(parsed, std::nullopt);

        if (auto widgets = cleaned.find("widgets"); widgets != cleaned.end() && widgets->is_object()) {
            auto& w = *widgets;
            w["worldClocks"] = std::to_string(settings.widgets.worldClocks.size()) + " cities (names left out)";
            auto const instances = w.find("instances");
            // Writing members by name needs objects, so a list with anything else in it is dropped
            // whole. An empty array passes and stays empty.
            bool const objects = instances != w.end() && instances->is_array()
                && std::ranges::all_of(*instances, [](auto const& element) { return element.is_object(); });
            if (objects) {
                for (std::size_t i = 0; i < instances->size(); ++i) {
                    auto& instance = (*instances)[i];
                    instance["id"] = "widget " + std::to_string(i + 1);
                    // The length is measured on the original text, since the cleaned copy may hold
                    // only the left-out mark. This relies on the encoded widgets keeping the order
                    // of the settings.
                    if (i < settings.widgets.instances.size() && !settings.widgets.instances[i].text().empty())
                        instance["text"] = std::to_string(platform::characterCount(settings.widgets.instances[i].text())) + " characters";
                }
            } else {
                w.erase("instances");
            }
        }
        // Assigning by key also creates a missing member, so these lines appear even when the
        // encoding left the field out.
        cleaned["countdowns"] = std::to_string(settings.countdowns.size()) + " (titles and dates left out)";
        cleaned["weatherPlace"] = settings.weatherPlace ? "set (name and coordinates left out)" : "not set";
        cleaned["extraIconFolders"] = std::to_string(settings.extraIconFolders.size()) + " folders";
        cleaned["appIconFile"] = settings.appIconFile ? "own picture" : "none";
        return platform::writeJson(cleaned, { .sortedKeys = true, .prettyPrinted = true });
    } catch (std::exception const&) {
        return unwritable;
    }
}

// Same stages as for the settings, with look() doing the typed replacement.
std::string DiagnosticSanitizer::lookJSON(Look const& given) const
{
    try {
        auto const parsed = platform::parseJson(platform::encodeJson(look(given)));
        if (!parsed.is_object())
            return unwritable;
        auto cleaned = DiagnosticAllowlist::clean(parsed, std::nullopt);
        // "name" is not a listed field, so cleaning strikes out even a built-in name, and it is
        // restored from the given look. An own look gets its neutral id back, while its name stays
        // struck out.
        if (given.id.starts_with("builtin.")) {
            cleaned["id"] = given.id;
            cleaned["name"] = given.name;
        } else {
            cleaned["id"] = "own look";
        }
        // Dropped for built-in looks as well; erasing an absent key does nothing.
        cleaned.erase("summary");
        return platform::writeJson(cleaned, { .sortedKeys = true, .prettyPrinted = true });
    } catch (std::exception const&) {
        return unwritable;
    }
}

}
