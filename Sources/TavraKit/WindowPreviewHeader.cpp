/*
 * Picks a preview's heading: below two tabs it is the window title, or the app name without one.
 */
#include "TavraKit/WindowPreviewHeader.hpp"

namespace tavras::WindowPreviewHeader {

std::string text(std::string const& windowTitle, std::string const& appName, int tabCount)
{
    if (tabCount < 2)
        return windowTitle.empty() ? appName : windowTitle;
    auto const tabs = std::to_string(tabCount) + " tabs";
    return appName.empty() ? tabs : appName + " \u2014 " + tabs;
}

}
