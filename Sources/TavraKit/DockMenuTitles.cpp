/*
 * Turns the English titles of the menu model into the keys of localised strings. Fixed titles go
 * through a table, while a stack's open item contains a name and so has to be recognised by its
 * form instead.
 */
#include "TavraKit/DockMenuTitles.hpp"

#include "Platform/Text.hpp"

namespace tavras::DockMenuTitles {

std::vector<std::pair<std::string_view, std::string_view>> const& keys()
{
    // Built on the first call and then shared. The views point at string literals, so they stay
    // valid for the whole run.
    static std::vector<std::pair<std::string_view, std::string_view>> const table {
        { "Options", "OPTIONS" },
        { "Keep in Dock", "KEEP_IN_DOCK" },
        { "Remove from Dock", "REMOVE_FROM_DOCK" },
        { "Open at Login", "OPEN_AT_LOGIN" },
        { "Show in Finder", "SHOW_IN_FINDER" },
        { "Show All Windows", "SHOW_ALL_WINDOWS" },
        { "Hide", "HIDE" },
        { "Show", "SHOW" },
        { "Quit", "QUIT" },
        { "Force Quit", "FORCE_QUIT" },
        { "Open", "OPEN" },
        { "Empty Trash", "EMPTY_TRASH" },
        { "Turn Hiding On", "TURN_HIDING_ON" },
        { "Turn Hiding Off", "TURN_HIDING_OFF" },
        { "Turn Magnification On", "TURN_MAG_ON" },
        { "Turn Magnification Off", "TURN_MAG_OFF" },
        { "Position on Screen", "POSITION_ON_SCREEN" },
        { "Left", "LEFT" },
        { "Bottom", "BOTTOM" },
        { "Right", "RIGHT" },
        { "Minimize Using", "MINIMIZE_USING" },
        { "Genie Effect", "GENIE_EFFECT" },
        { "Scale Effect", "SCALE_EFFECT" },
        { "Dock Settings\u2026", "DOCK_SETTINGS" },
        { "Sort by", "SORT_BY" },
        { "Name", "NAME" },
        { "Date Added", "DATE_ADDED" },
        { "Date Modified", "DATE_MODIFIED" },
        { "Date Created", "DATE_CREATED" },
        { "Kind", "KIND" },
        { "Display as", "DISPLAY_AS" },
        { "Folder", "DISPLAY_AS_FOLDER" },
        { "Stack", "DISPLAY_AS_STACK" },
        { "View content as", "SHOW_AS" },
        { "Fan", "FAN" },
        { "Grid", "GRID" },
        { "List", "LIST" },
        { "Automatic", "AUTOMATIC" },
    };
    return table;
}

std::optional<std::string_view> key(std::string_view title)
{
    // The comparison is exact, including case and the ellipsis character. A title without a row
    // gives nothing, which the caller has to handle.
    for (auto const& [english, key] : keys()) {
        if (english == title)
            return key;
    }
    return std::nullopt;
}

std::optional<std::string> nameOpened(std::string_view title)
{
    // Counted in characters, so a name that starts with a combining mark
    // (which joins the opening quotation mark) is not cut apart.
    static auto const opening = platform::characters("Open \u201C");
    static std::string const closing = "\u201D";
    auto const characters = platform::characters(title);
    // The opening has 6 characters, so a title needs at least 8 to hold a name and the closing
    // mark; with 7 the name would be empty. The length is tested first because std::equal reads 6
    // characters without checking that they exist.
    if (characters.size() <= opening.size() + 1 || !std::equal(opening.begin(), opening.end(), characters.begin()) || characters.back() != closing)
        return std::nullopt;
    std::string name;
    // Stops before the last character, the closing mark. In "Open “Docs”" it joins characters 6 to
    // 9 of 11, counted from 0.
    for (std::size_t i = opening.size(); i + 1 < characters.size(); ++i)
        name += characters[i];
    return name;
}

}
