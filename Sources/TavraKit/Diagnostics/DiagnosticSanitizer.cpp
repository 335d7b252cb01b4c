#include "TavraKit/Diagnostics/DiagnosticSanitizer.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/Diagnostics/DiagnosticAllowlist.hpp"

#include <cmath>

namespace tavras {

namespace {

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

std::string DiagnosticSanitizer::displayLabel(std::string const& display) const
{
    auto const found = displayNumbers.find(display);
    return found == displayNumbers.end() ? "a display not connected" : "display " + std::to_string(found->second);
}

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

Look DiagnosticSanitizer::look(Look const& look) const
{
    auto copy = look;
    if (!look.id.starts_with("builtin.")) {
        copy.id = "own look";
        copy.name = "Own look";
        copy.summary.clear();
    }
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
    copy.displayBackdrops = relabelled(look.displayBackdrops, label, backdrop);
    copy.displayEffects = relabelled(look.displayEffects, label, [](auto const& effects) { return effects; });
    if (copy.companion && copy.companion->movement.spot && copy.companion->movement.spot->display)
        copy.companion->movement.spot->display = displayLabel(*copy.companion->movement.spot->display);
    return copy;
}

namespace {

// The settings record has no stored form of its own yet: these are the keys
// of the fields it holds so far, as its stored form names them.
platform::Json storedSettings(AppSettings const& settings)
{
    platform::Encoder e;
    e.set("wallpaperEnabled", settings.wallpaperEnabled);
    e.setIfPresent("everyFolderScope", settings.everyFolderScope);
    e.set("lidMoments", settings.lidAnimation);
    return e.take();
}

}

std::string DiagnosticSanitizer::settingsJSON(AppSettings const& settings) const
{
    try {
        auto const parsed = platform::parseJson(platform::writeJson(storedSettings(settings)));
        if (!parsed.is_object())
            return unwritable;
        return platform::writeJson(DiagnosticAllowlist::clean(parsed, std::nullopt), { .sortedKeys = true, .prettyPrinted = true });
    } catch (std::exception const&) {
        return unwritable;
    }
}

std::string DiagnosticSanitizer::lookJSON(Look const& given) const
{
    try {
        auto const parsed = platform::parseJson(platform::encodeJson(look(given)));
        if (!parsed.is_object())
            return unwritable;
        auto cleaned = DiagnosticAllowlist::clean(parsed, std::nullopt);
        if (given.id.starts_with("builtin.")) {
            cleaned["id"] = given.id;
            cleaned["name"] = given.name;
        } else {
            cleaned["id"] = "own look";
        }
        cleaned.erase("summary");
        return platform::writeJson(cleaned, { .sortedKeys = true, .prettyPrinted = true });
    } catch (std::exception const&) {
        return unwritable;
    }
}

}
