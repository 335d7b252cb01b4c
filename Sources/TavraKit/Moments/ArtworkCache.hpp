#pragma once

#include "Platform/URL.hpp"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavras {

// The last few pictures fetched, in memory only; any thread.
class ArtworkCache {
public:
    static constexpr std::size_t capacity = 5;

    // A hit becomes the most recently used.
    std::optional<std::string> value(platform::URL const& url);
    void insert(std::string bytes, platform::URL const& url);
    // Least recently used first.
    std::vector<platform::URL> urls() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<platform::URL, std::string>> m_entries;
};

}
