#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras::platform {

// A ZIP archive held in memory: its files by path, and archives made from
// files under their paths.
class ZipArchive {
public:
    // Nothing when the bytes are not a ZIP archive.
    static std::optional<ZipArchive> open(std::string bytes);
    // Deflated files under their paths, in the order given.
    static std::string make(std::vector<std::pair<std::string, std::string>> const& files);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The file's bytes; nothing when there is no such file, it cannot be
    // read, or it inflates to more than `largest` bytes.
    std::optional<std::string> file(std::string_view path, std::size_t largest) const;

private:
    struct State;
    explicit ZipArchive(std::unique_ptr<State>);
    std::unique_ptr<State> m_state;
};

}
