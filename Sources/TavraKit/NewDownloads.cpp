#include "TavraKit/NewDownloads.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::NewDownloads {

namespace {

bool isPartialExtension(std::string_view extension)
{
    auto const lower = platform::lowercased(extension);
    return std::find(std::begin(partialExtensions), std::end(partialExtensions), lower) != std::end(partialExtensions);
}

}

bool isPartial(std::string_view name)
{
    if (name.starts_with('.') || name == "Icon\r")
        return true;
    // The path extension: after the last full stop, when that is not the first character.
    auto const dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return false;
    return isPartialExtension(name.substr(dot + 1));
}

Result finished(std::set<std::string> const& known, std::set<std::string> const& current)
{
    // The names that a partial sibling ("report.pdf" of "report.pdf.part") still holds.
    std::set<std::string_view> held;
    for (auto const& name : current) {
        auto const dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0 && isPartialExtension(std::string_view(name).substr(dot + 1)))
            held.insert(std::string_view(name).substr(0, dot));
    }
    Result result;
    std::set<std::string> busy;
    for (auto const& name : current) {
        if (known.contains(name) || isPartial(name))
            continue;
        if (held.contains(name))
            busy.insert(name);
        else
            result.finished.push_back(name);
    }
    // std::set orders by bytes, so `finished` is in plain text order, upper case first.
    for (auto const& name : current) {
        if (!busy.contains(name))
            result.known.insert(name);
    }
    return result;
}

}
