#include "TavraKit/DockPathKey.hpp"

#include "Platform/URL.hpp"

#include <filesystem>

namespace tavras::DockPathKey {

std::string of(std::string_view path)
{
    // A file URL of a relative path is taken from the current folder, as the
    // platform's file URLs are; left as it is, its first component would read
    // as a host. The URL's path already leaves one trailing "/" off.
    std::filesystem::path full { path };
    if (full.is_relative()) {
        std::error_code error;
        if (auto absolute = std::filesystem::absolute(full, error); !error)
            full = absolute;
    }
    return platform::URL::fileURL(full).standardizedFileURL().path();
}

}
