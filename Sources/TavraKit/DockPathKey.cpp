#include "TavraKit/DockPathKey.hpp"

#include "Platform/URL.hpp"

namespace tavras::DockPathKey {

std::string of(std::string_view path)
{
    // The URL's path already leaves one trailing "/" off.
    return platform::URL::fileURL(std::string(path)).standardizedFileURL().path();
}

}
