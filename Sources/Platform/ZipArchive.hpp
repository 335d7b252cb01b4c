#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras::platform {

// A file of an archive that cannot be inflated; the message names the file
// and the fault.
class ZipArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // Hands the file's bytes to `take` piece by piece as they inflate, so
    // that no one needs to hold them whole; false when there is no such
    // file. Throws ZipArchiveError when it cannot be inflated, having
    // handed over what inflated before the fault. The stated size is not
    // trusted: a caller that wants a limit counts the pieces.
    bool read(std::string_view path, std::function<void(std::string_view piece)> const& take) const;

private:
    struct State;
    explicit ZipArchive(std::unique_ptr<State>);
    std::unique_ptr<State> m_state;
};

}
