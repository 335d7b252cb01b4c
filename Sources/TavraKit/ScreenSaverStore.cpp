/*
 * Keeps the last reading of the wallpaper store beside the stamp of the file it came from, and
 * loads the file again when the stamp differs. Stamping and loading are passed in as functions,
 * with the real file system as the default.
 */
#include "TavraKit/ScreenSaverStore.hpp"

#include "Platform/Files.hpp"

#include <sys/stat.h>

namespace tavras {

ScreenSaverStore::ScreenSaverStore(std::string tavrasFileName, std::filesystem::path indexURL, StampReader stamp, Loader load)
    : m_indexURL(std::move(indexURL))
    , m_tavrasFileName(std::move(tavrasFileName))
    , m_stamp(std::move(stamp))
    , m_load(std::move(load))
{
}

std::optional<ScreenSaverStore::Stamp> ScreenSaverStore::fileStamp(std::filesystem::path const& url)
{
    struct stat attributes {};
    if (::stat(url.c_str(), &attributes) != 0)
        return std::nullopt;
    double modified = static_cast<double>(attributes.st_mtim.tv_sec) + static_cast<double>(attributes.st_mtim.tv_nsec) / 1e9;
    return Stamp { platform::Date::fromUnixTime(modified), static_cast<std::int64_t>(attributes.st_size) };
}

std::optional<std::string> ScreenSaverStore::loadFile(std::filesystem::path const& url)
{
    return platform::readFile(url);
}

std::optional<ScreenSaverStoreReading> ScreenSaverStore::reading()
{
    // Taken before loading: if the file changes in between, the cache holds the older stamp and
    // the next call sees the difference.
    auto stamp = m_stamp(m_indexURL);
    if (!stamp) {
        // Forgotten here, so a file that comes back with its old stamp is parsed afresh.
        m_cached.reset();
        return std::nullopt;
    }
    if (m_cached && m_cached->stamp == *stamp)
        return m_cached->reading;
    ++m_parses;
    std::optional<ScreenSaverStoreReading> reading;
    if (auto bytes = m_load(m_indexURL))
        reading = ScreenSaverStoreReading::of(m_tavrasFileName, *bytes);
    m_cached = Cached { *stamp, reading };
    return reading;
}

}
