#pragma once

#include "Platform/JsonFwd.hpp"

#include <optional>
#include <string>

namespace tavras {

// One folder whose icon we changed, with the key of the style it was drawn
// with; records of older ledgers may carry no key.
struct FolderIconRecord {
    std::string path;
    std::optional<std::string> styleKey {};

    static FolderIconRecord decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(FolderIconRecord const&) const = default;
};

}
