#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/ScreenSaverStoreReading.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavras {

// The wallpaper store's answer, parsed again only when the file's
// modification date or size has changed. Used from one thread at a time.
class ScreenSaverStore {
public:
    // One version of the file.
    struct Stamp {
        platform::Date modified;
        // 0 when the system reports none.
        std::int64_t size = 0;
        bool operator==(Stamp const&) const = default;
    };

    using StampReader = std::function<std::optional<Stamp>(std::filesystem::path const&)>;
    using Loader = std::function<std::optional<std::string>(std::filesystem::path const&)>;

    ScreenSaverStore(std::string tavrasFileName, std::filesystem::path indexURL, StampReader stamp = fileStamp, Loader load = loadFile);

    // Nothing when the file has no attributes or no modification date.
    static std::optional<Stamp> fileStamp(std::filesystem::path const& url);
    static std::optional<std::string> loadFile(std::filesystem::path const& url);

    std::filesystem::path const& indexURL() const { return m_indexURL; }
    std::string const& tavrasFileName() const { return m_tavrasFileName; }
    // How many times the file has been loaded and parsed.
    int parses() const { return m_parses; }

    // From the cache while the stamp is unchanged; a failed read is cached too.
    std::optional<ScreenSaverStoreReading> reading();

private:
    struct Cached {
        Stamp stamp;
        std::optional<ScreenSaverStoreReading> reading;
    };

    std::filesystem::path m_indexURL;
    std::string m_tavrasFileName;
    StampReader m_stamp;
    Loader m_load;
    std::optional<Cached> m_cached {};
    int m_parses = 0;
};

}
