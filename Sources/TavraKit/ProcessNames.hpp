#pragma once

#include <string>
#include <string_view>

namespace tavras {

// Readable names for processes that are not apps.
namespace ProcessNames {

    // A known system process's name, else the last piece of a dotted name
    // with its camel case split into words.
    std::string friendly(std::string_view name);
    // "WindowServer" -> "Window Server", "ABCServer" -> "ABC Server".
    std::string splitCamelCase(std::string_view text);

}

}
