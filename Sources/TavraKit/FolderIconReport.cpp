/*
 * Collects one outcome per added folder and turns the outcomes into a paragraph for the person.
 * problem groups the entries with paths(), and the helpers above it shorten the paths to folder
 * names and join them into phrases. Failures come first; the milder outcomes are mentioned only
 * when there are no failures and no folder has its new icon.
 */
#include "TavraKit/FolderIconReport.hpp"

#include <algorithm>

namespace tavras {

namespace {

using Outcome = FolderIconReport::Outcome;

// "A", "A and B", "A, B and C".
std::string joinedNames(std::vector<std::string> const& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// Five names or more become three and a count: six give "A, B, C and 3 other folders". Four are
// still written out, so the count is at least 2 and the plural always fits.
std::string summedUp(std::vector<std::string> names)
{
    if (names.size() >= 5) {
        auto const others = names.size() - 3;
        names.resize(3);
        names.push_back(std::to_string(others) + " other folders");
    }
    return joinedNames(names);
}

std::string lastComponent(std::string const& path)
{
    auto const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderNames(std::vector<std::string> const& paths)
{
    std::vector<std::string> names;
    for (auto const& path : paths)
        names.push_back(lastComponent(path));
    return summedUp(names);
}

// Gives the protected folder that holds `path`, or that `path` itself is: both Desktop and
// Desktop/Work in the home folder give "Desktop". A folder of that name deeper down or outside the
// home folder gives nothing.
std::optional<std::string> protectedArea(std::string const& path, std::string_view home)
{
    if (!home.empty() && home.back() == '/')
        home.remove_suffix(1);
    // The slash keeps a neighbour such as /Users/ab from counting as inside /Users/a.
    std::string const prefix = std::string(home) + "/";
    if (!path.starts_with(prefix))
        return std::nullopt;
    auto const below = path.substr(prefix.size());
    auto const first = below.substr(0, below.find('/'));
    auto const& names = FolderIconReport::protectedFolderNames;
    if (std::find(names.begin(), names.end(), first) == names.end())
        return std::nullopt;
    return first;
}

// Expects at least one path. Desktop/A and Desktop/B give "your Desktop folder", as access is
// granted for the protected folder as a whole. One unprotected path switches the entire phrase to
// the other form, such as "the Desktop folder and the Music folder".
std::string accessObject(std::vector<std::string> const& paths, std::string_view home)
{
    std::vector<std::string> names;
    bool allProtected = true;
    for (auto const& path : paths) {
        auto const area = protectedArea(path, home);
        allProtected = allProtected && area.has_value();
        auto name = area.value_or(lastComponent(path));
        // Several refused folders in one protected area would otherwise repeat its name.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    if (allProtected)
        return "your " + joinedNames(names) + " folder" + (names.size() == 1 ? "" : "s");
    std::vector<std::string> objects;
    for (auto const& name : names)
        objects.push_back("the " + name + " folder");
    return summedUp(objects);
}

}

void FolderIconReport::add(std::string path, Outcome outcome)
{
    entries.push_back({ std::move(path), outcome });
}

std::vector<std::string> FolderIconReport::paths(Outcome outcome) const
{
    std::vector<std::string> found;
    for (auto const& entry : entries)
        if (entry.outcome == outcome)
            found.push_back(entry.path);
    return found;
}

bool FolderIconReport::isWorthRetrying() const
{
    // These are the four outcomes that problem reports as failures; the others wouldn't be helped
    // by a second try.
    return std::any_of(entries.begin(), entries.end(), [](Entry const& entry) {
        return entry.outcome == Outcome::needsAccess || entry.outcome == Outcome::failed || entry.outcome == Outcome::iconUnavailable
            || entry.outcome == Outcome::restoreFailed;
    });
}

bool FolderIconReport::needsAccess() const
{
    return std::any_of(entries.begin(), entries.end(), [](Entry const& entry) { return entry.outcome == Outcome::needsAccess; });
}

// The sentences follow a fixed order, whatever the order of the entries, and each covers all
// folders with its outcome. `home` is used only to name folders that need access.
std::optional<std::string> FolderIconReport::problem(std::string_view home) const
{
    std::vector<std::string> sentences;
    if (!paths(Outcome::iconUnavailable).empty())
        sentences.push_back("Tavras couldn't draw the folder icon" + (iconProblem ? " (" + *iconProblem + ")" : std::string()) + ". Press Try Again.");
    if (auto const refused = paths(Outcome::needsAccess); !refused.empty())
        sentences.push_back("Allow Tavras to access " + accessObject(refused, home) + " in " + std::string(privacySettingsHint) + ".");
    if (auto const failed = paths(Outcome::failed); !failed.empty())
        sentences.push_back("Tavras couldn't change the icon of " + folderNames(failed) + ". Check that "
            + (failed.size() == 1 ? "it isn't" : "they aren't") + " locked (Get Info \u203a Locked).");
    if (auto const notRestored = paths(Outcome::restoreFailed); !notRestored.empty())
        sentences.push_back("Tavras couldn't put back the original icon of " + folderNames(notRestored) + ". It tries again at the next start.");
    // Folders that keep their icon or can't change are worth a word only when nothing else
    // explains why no icon changed. Both sentences may appear together.
    if (sentences.empty() && paths(Outcome::changed).empty() && paths(Outcome::alreadySet).empty()) {
        if (auto const kept = paths(Outcome::keptOwnIcon); !kept.empty())
            sentences.push_back(folderNames(kept) + " " + (kept.size() == 1 ? "keeps its" : "keep their") + " own icon.");
        if (auto const notPlain = paths(Outcome::notAPlainFolder); !notPlain.empty())
            sentences.push_back("Tavras can't change " + folderNames(notPlain) + ". Only plain folders in your home folder can change.");
    }
    if (sentences.empty())
        return std::nullopt;
    // `front` needs the check for an empty list above.
    std::string text = sentences.front();
    for (std::size_t i = 1; i < sentences.size(); ++i)
        text += " " + sentences[i];
    return text;
}

}
