/*
 * Finds a bundle by walking up from a file in it: `containing` turns an address into a file path,
 * and `ofExecutable` checks the folder names above it without looking at the disk.
 */
#include "Platform/Bundle.hpp"

#include "Platform/PathNames.hpp"

#include <dlfcn.h>

namespace tavras::platform {

std::optional<std::filesystem::path> Bundle::resourceURL() const
{
    std::error_code error;
    auto resources = bundleURL / "Contents" / "Resources";
    if (!std::filesystem::is_directory(resources, error))
        return std::nullopt;
    return resources;
}

std::optional<Bundle> Bundle::ofExecutable(std::filesystem::path const& file)
{
    // "/A/X.app/Contents/MacOS/X" gives "/A/X.app".
    auto const macos = file.parent_path();
    auto const contents = macos.parent_path();
    if (lastPathComponent(macos.native()) != "MacOS" || lastPathComponent(contents.native()) != "Contents")
        return std::nullopt;
    return Bundle { contents.parent_path() };
}

std::optional<Bundle> Bundle::containing(void const* address)
{
    Dl_info info {};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return std::nullopt;
    std::error_code error;
    // The loader's name may be relative or pass through symbolic links, which would hide the
    // folder names.
    auto file = std::filesystem::weakly_canonical(info.dli_fname, error);
    if (error)
        return std::nullopt;
    return ofExecutable(file);
}

}
