#include "TavraKit/AppIconResources.hpp"

namespace tavras::AppIconResources {

namespace {

// As a file name's extension is read: text after the last "." that neither
// starts nor ends the name.
bool hasExtension(std::string const& name)
{
    auto const dot = name.rfind('.');
    return dot != std::string::npos && dot != 0 && dot + 1 < name.size();
}

}

std::vector<std::string> files(std::optional<std::string> const& iconName, std::optional<std::string> const& iconFile)
{
    std::vector<std::string> result;
    if (iconName && !iconName->empty())
        result.push_back("Assets.car");
    if (iconFile && !iconFile->empty() && iconFile->find('/') == std::string::npos && iconFile->find("..") == std::string::npos)
        result.push_back(hasExtension(*iconFile) ? *iconFile : *iconFile + ".icns");
    return result;
}

}
