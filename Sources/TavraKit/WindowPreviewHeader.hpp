#pragma once

#include <string>

namespace tavras {

namespace WindowPreviewHeader {

// A window with tabs is headed by its app and the number of tabs.
std::string text(std::string const& windowTitle, std::string const& appName, int tabCount);

}

}
