/*
 * Keeps a cache folder near a byte cap by listing its files, choosing the ones to drop, and
 * deleting them. The choice works on the listing alone and touches no disk, while listing and
 * deletion pass over file system errors without reporting them.
 */
#include "TavraKit/CacheBudget.hpp"

#include <algorithm>
#include <sys/stat.h>

namespace tavras::CacheBudget {

namespace fs = std::filesystem;

std::vector<File> files(fs::path const& folder, IsCache const& isCache)
{
    std::vector<File> result;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error midway ends the list early.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        auto name = it->path().filename().string();
        if (!isCache(name))
            continue;
        File file { name, 0, platform::Date::distantPast() };
        struct stat info {};
        // If stat fails, the entry stays with 0 bytes and the earliest date.
        if (::stat(it->path().c_str(), &info) == 0) {
            if (info.st_size > 0)
                file.bytes = static_cast<std::uint64_t>(info.st_size);
            file.lastUsed = platform::Date::fromUnixTime(static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9);
        }
        result.push_back(std::move(file));
    }
    return result;
}

std::vector<std::string> overCap(std::vector<File> const& files, std::uint64_t capBytes, std::set<std::string> const& inUse)
{
    std::uint64_t total = 0;
    for (auto const& file : files)
        total += file.bytes;
    auto sorted = files;
    std::ranges::stable_sort(sorted, {}, &File::lastUsed);
    std::vector<std::string> result;
    for (auto const& file : sorted) {
        // Files in use count towards the total but are passed over, so the result may still exceed
        // the cap. With sizes 6, 5 and 4, oldest first, and a cap of 10, dropping the 6 leaves 9
        // and the loop stops.
        if (total <= capBytes)
            break;
        if (inUse.contains(file.name))
            continue;
        result.push_back(file.name);
        total -= file.bytes;
    }
    return result;
}

void prune(fs::path const& folder, std::uint64_t capBytes, std::set<std::string> const& inUse, IsCache const& isCache)
{
    for (auto const& name : overCap(files(folder, isCache), capBytes, inUse)) {
        std::error_code ignored;
        fs::remove(folder / name, ignored);
    }
}

}
