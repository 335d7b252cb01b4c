#include "TavraKit/AppIconFileCache.hpp"

#include "Platform/Text.hpp"

namespace tavras::AppIconFileCache {

std::string hashText(std::uint64_t hash)
{
    return platform::format("%llx", static_cast<unsigned long long>(hash));
}

}
