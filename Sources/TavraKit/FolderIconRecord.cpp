/*
 * Reads and writes one ledger record; the path is required, while a missing style key is read as
 * none.
 */
#include "TavraKit/FolderIconRecord.hpp"

#include "Platform/Json.hpp"

namespace tavras {

FolderIconRecord FolderIconRecord::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("path"), d.optional<std::string>("styleKey") };
}

void FolderIconRecord::encode(platform::Encoder& e) const
{
    e.set("path", path);
    e.setIfPresent("styleKey", styleKey);
}

}
