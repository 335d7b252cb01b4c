/*
 * Reads small text files whole and cuts them into lines, numbers and words. readSmall does the
 * file access; line and value build on it, while number and words work on text already read. An
 * unreadable file or a malformed number comes back as nothing.
 */
#include "Platform/LinuxFiles.hpp"

#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace tavras::platform::linuxfiles {

std::optional<std::string> readSmall(char const* path)
{
    int const fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        // Files under /proc often report a size of 0, so reading goes on until read returns 0
        // instead of asking for the size first.
        auto const count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0 || text.size() > (1 << 20))
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

std::optional<std::string> line(std::filesystem::path const& path)
{
    auto text = readSmall(path);
    if (!text)
        return std::nullopt;
    text->resize(std::min(text->size(), text->find('\n')));
    return text;
}

std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t result = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be digits: "42" gives 42, while "42 kB", "-1" and a value beyond 64 bits
    // give nothing.
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return result;
}

std::optional<std::uint64_t> value(std::filesystem::path const& path)
{
    auto const first = line(path);
    return first ? number(*first) : std::nullopt;
}

// The pieces point into text, which must outlive them.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        auto const start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        auto const end = std::min(text.find_first_of(" \t", start), text.size());
        result.push_back(text.substr(start, end - start));
        at = end;
    }
    return result;
}

}
