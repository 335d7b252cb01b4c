/*
 * Builds the converter wheel by matching stored slices with the catalogue's offers. Each offer
 * becomes items through items(), and slice ids tie the two sides together. For drawing, shown()
 * keeps the ready offers in the order of the settings, while sanitized() checks slices against all
 * candidates before they are stored. The editor and preset rules apply on both paths, so a change
 * to them must suit both.
 */
#include "TavraKit/Morph/ConverterWheelMenu.hpp"

#include "TavraKit/Morph/MorphCatalog.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace tavras {

std::array<MorphKind, 8> const& MorphKinds::wheelKinds()
{
    using enum MorphKind;
    static std::array<MorphKind, 8> const kinds { image, video, audio, pdf, document, spreadsheet, subtitle, other };
    return kinds;
}

std::string_view wheelTitle(MorphKind kind)
{
    if (kind == MorphKind::other)
        return "Folders and mixed files";
    return title(kind);
}

namespace {

using enum MorphFormat;

ConverterSlice to(MorphFormat format, std::optional<std::string> choice = std::nullopt)
{
    return ConverterSlice::of(MorphAction::convert(format), std::move(choice));
}

ConverterSlice tool(MorphTool t, std::optional<std::string> choice = std::nullopt)
{
    return ConverterSlice::of(MorphAction::of(t), std::move(choice));
}

std::string_view shortLabel(MorphFormat format)
{
    // Formats without a case here fall back to their full title.
    switch (format) {
    case alac:
        return "Lossless";
    case odt:
        return "ODT";
    case html:
        return "HTML";
    case txt:
        return "Text";
    default:
        return title(format);
    }
}

// The one choice a wheel button stands for where an offer has several.
std::optional<std::string> presetChoice(MorphAction action, MorphKind kind)
{
    // These presets become part of the slice ids, so defaults() has to name the same choices:
    // "medium" for compressing pictures and clips, "480" for a GIF from a clip.
    if (action.isTool() && action.tool == MorphTool::compress && (kind == MorphKind::image || kind == MorphKind::video))
        return "medium";
    if (!action.isTool() && action.format == gif && kind == MorphKind::video)
        return "480";
    return std::nullopt;
}

std::vector<MorphOffer> offers(MorphKind kind, int fileCount, std::set<std::string> const& sourceExtensions, MorphCapabilities const& capabilities)
{
    // Folders and mixed files get only the tools that work on any file. The other kinds get
    // conversions, then their own tools, then these.
    if (kind == MorphKind::folder || kind == MorphKind::other)
        return MorphCatalog::anyFileTools(fileCount);
    auto all = MorphCatalog::conversions(kind, sourceExtensions, capabilities);
    auto const tools = MorphCatalog::tools(kind, fileCount, capabilities);
    all.insert(all.end(), tools.begin(), tools.end());
    auto const archives = MorphCatalog::anyFileTools(fileCount);
    all.insert(all.end(), archives.begin(), archives.end());
    return all;
}

}

std::vector<ConverterSlice> ConverterWheelMenu::defaults(MorphKind kind)
{
    using enum MorphTool;
    switch (kind) {
    case MorphKind::image:
        return { to(png), to(jpeg), to(heic), to(MorphFormat::pdf), tool(compress, "medium"), tool(crop), tool(removeBackground), tool(zip) };
    case MorphKind::video:
        return { to(mp4), to(hevc), to(mov), to(gif, "480"), to(m4a), tool(compress, "medium"), tool(edit), tool(mute) };
    case MorphKind::audio:
        return { to(m4a), to(wav), to(aiff), to(alac), to(flac), tool(edit), tool(louder) };
    case MorphKind::pdf:
        // Compress carries no choice here because presetChoice() has none for this kind.
        return { to(png), to(jpeg), to(txt), tool(compress), tool(split), tool(stripInfo), tool(zip) };
    case MorphKind::document:
        return { to(MorphFormat::pdf), to(docx), to(rtf), to(html), to(txt), to(odt), tool(zip) };
    case MorphKind::subtitle:
        return { to(srt), to(vtt), to(txt), tool(shiftTimes) };
    case MorphKind::spreadsheet:
        return { to(xlsx), to(csv), tool(zip) };
    case MorphKind::folder:
    case MorphKind::other:
        return { tool(zip), tool(appleArchive) };
    }
    return {};
}

MorphKind ConverterWheelMenu::kind(std::vector<File> const& files)
{
    std::optional<MorphKind> shared;
    for (auto const& file : files) {
        // Folders and files with an unreadable extension keep this value, so one of them among
        // pictures makes the whole set other.
        auto fileKind = MorphKind::other;
        if (!file.isFolder && !MorphKinds::unreadable().contains(MorphKinds::fileExtension(file.name)))
            fileKind = MorphKinds::of(file.name, false);
        // The first mismatch settles the answer; later files cannot change it.
        if (shared && *shared != fileKind)
            return MorphKind::other;
        shared = fileKind;
    }
    // An empty list has no shared kind and also ends as other.
    return shared.value_or(MorphKind::other);
}

std::optional<ConverterSlice> ConverterWheelMenu::editor(MorphKind kind)
{
    if (kind == MorphKind::image)
        return tool(MorphTool::crop);
    if (kind == MorphKind::video || kind == MorphKind::audio)
        return tool(MorphTool::edit);
    return std::nullopt;
}

bool ConverterWheelMenu::usesEditor(MorphAction action, MorphKind kind)
{
    if (!action.isTool())
        return false;
    using enum MorphTool;
    // Each kind that can return true here must also have a slice in editor(), because sanitized()
    // dereferences that result unchecked.
    switch (kind) {
    case MorphKind::image:
        return action.tool == resize || action.tool == crop;
    case MorphKind::video:
        return action.tool == resize || action.tool == crop || action.tool == trim || action.tool == snapshot || action.tool == edit;
    case MorphKind::audio:
        return action.tool == trim || action.tool == edit;
    default:
        return false;
    }
}

std::vector<ConverterWheelItem> ConverterWheelMenu::items(MorphOffer const& offer)
{
    auto const& action = offer.action;
    std::string const actionID = action.id();
    std::string const actionTitle(action.title());
    std::optional<std::string> text;
    std::optional<std::string> toolSymbol;
    if (action.isTool())
        toolSymbol = std::string(symbol(action.tool));
    else
        text = std::string(shortLabel(action.format));
    auto const item = [&](std::optional<std::string> choice, std::string title, std::optional<std::string> caption, std::string detail) {
        return ConverterWheelItem { { actionID, std::move(choice), std::nullopt }, offer, std::move(title), text, toolSymbol, std::move(caption),
            std::move(detail) };
    };

    // Several editor actions share one button. For a clip, the trim offer yields nothing and the
    // edit offer yields the single item.
    if (usesEditor(action, offer.kind)) {
        auto const editorSlice = editor(offer.kind);
        if (!editorSlice || editorSlice->action != actionID)
            return {};
        auto detail = offer.kind == MorphKind::image ? std::string("Opens an editor to crop, resize, rotate and flip.") : offer.detail;
        return { ConverterWheelItem { { actionID, std::nullopt, std::nullopt }, offer, actionTitle, std::nullopt, toolSymbol, std::nullopt, detail } };
    }
    bool const isChoiceList = offer.input.kind == MorphInput::Kind::choice;
    std::vector<ConverterWheelItem> made;
    // A preset narrows a choice list to the one matching entry, titled like the action itself. If
    // the offer lacks that choice, no item is made.
    if (auto const preset = presetChoice(action, offer.kind); preset && isChoiceList) {
        for (auto const& choice : offer.input.choices) {
            if (choice.id == *preset)
                made.push_back(item(choice.id, actionTitle, std::nullopt, offer.detail));
        }
        return made;
    } else if (!preset && isChoiceList) {
        // Without a preset each choice gets its own button, with the choice's title in parentheses
        // and as the caption. The ids differ by the part after the colon.
        for (auto const& choice : offer.input.choices)
            made.push_back(item(choice.id, actionTitle + " (" + choice.title + ")", choice.title, offer.detail));
        return made;
    }
    // Reached when the offer is no choice list, even if a preset exists for the action; the slice
    // then has no choice.
    return { item(std::nullopt, actionTitle, std::nullopt, offer.detail) };
}

std::vector<ConverterWheelItem> ConverterWheelMenu::candidates(MorphKind kind, MorphCapabilities const& capabilities)
{
    std::vector<ConverterWheelItem> all;
    // There are no real files at this point, so a count of two and an empty extension set are
    // passed. Readiness is not checked, unlike in shown().
    for (auto const& offer : offers(kind, 2, {}, capabilities)) {
        auto const made = items(offer);
        all.insert(all.end(), made.begin(), made.end());
    }
    return all;
}

std::vector<ConverterWheelItem> ConverterWheelMenu::shown(ConverterWheelSettings const& settings, MorphKind kind, int fileCount,
    std::set<std::string> const& sourceExtensions, MorphCapabilities const& capabilities)
{
    std::unordered_map<std::string, ConverterWheelItem> byID;
    for (auto const& offer : offers(kind, fileCount, sourceExtensions, capabilities)) {
        if (!offer.availability.isReady)
            continue;
        // The first item with an id wins; a later duplicate is ignored.
        for (auto& made : items(offer))
            byID.try_emplace(made.id(), std::move(made));
    }
    std::vector<ConverterWheelItem> result;
    for (auto const& slice : settings.slices(kind)) {
        // A slice with no ready offer is passed over only for this drawing. The settings are not
        // changed, so it can return when its offer is ready.
        auto const found = byID.find(slice.id());
        if (found == byID.end())
            continue;
        auto shownItem = found->second;
        // Items are built without a colour, and ids leave it out, so the stored slice's colour is
        // put back here.
        shownItem.slice.colour = slice.colour;
        result.push_back(std::move(shownItem));
    }
    return result;
}

std::vector<ConverterSlice> ConverterWheelMenu::sanitized(std::vector<ConverterSlice> const& slices, MorphKind kind)
{
    std::unordered_set<std::string> valid;
    // Checking against everything() rather than the present capabilities keeps a slice whose tool
    // is merely unavailable now.
    for (auto const& candidate : candidates(kind, MorphCapabilities::everything()))
        valid.insert(candidate.id());
    std::unordered_set<std::string> kept;
    std::vector<ConverterSlice> result;
    for (auto slice : slices) {
        // An action id that cannot be parsed is left as it is and has to pass the check against
        // the valid ids below.
        if (auto const action = MorphAction::fromID(slice.action)) {
            if (usesEditor(*action, kind)) {
                // The colour is saved because the whole slice is replaced: a red trim slice for a
                // clip becomes a red edit slice.
                auto const colour = slice.colour;
                slice = *editor(kind);
                slice.colour = colour;
            } else if (auto const preset = presetChoice(*action, kind); preset && slice.choice) {
                // Any other stored choice is moved to the preset: "tool.compress:high" for a
                // picture becomes "tool.compress:medium". A slice without a choice is not given
                // one.
                slice.choice = preset;
            }
        }
        auto const sliceID = slice.id();
        // Ids are compared after the rewriting above, so crop and resize slices for a picture
        // collapse into one, and the first keeps its place and colour.
        if (!valid.contains(sliceID) || !kept.insert(sliceID).second)
            continue;
        result.push_back(std::move(slice));
        // Counting only kept slices means that dropped ones do not use up room on the wheel.
        if (result.size() == ConverterWheelSettings::maxSlices)
            break;
    }
    return result;
}

}
