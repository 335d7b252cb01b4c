/*
 * Cuts names and extensions out of a path as text, without touching the file system; both
 * functions share one search for the last component.
 */
#include "Platform/PathNames.hpp"

namespace tavras::platform {

namespace {

std::string_view lastComponent(std::string_view path)
{
    auto const end = path.find_last_not_of('/');
    // Nothing but slashes comes down to a single one.
    if (end == std::string_view::npos)
        return path.empty() ? path : path.substr(0, 1);
    path = path.substr(0, end + 1);
    auto const slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}

std::string lastPathComponent(std::string_view path)
{
    return std::string(lastComponent(path));
}

std::string pathExtension(std::string_view path)
{
    auto const name = lastComponent(path);
    // The last dot decides: "a.tar.gz" gives "gz".
    auto const dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() || name == "/")
        return {};
    return std::string(name.substr(dot + 1));
}

}
