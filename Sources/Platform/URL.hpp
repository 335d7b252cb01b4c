#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

// A URL reference (RFC 3986), absolute or relative, kept as the text it was
// made from: nothing is normalised behind the caller's back. A plain
// absolute path is a URL without scheme or host.
class URL {
public:
    // Nothing when the text is no URL reference (characters that are not
    // allowed in a URL, such as a space, make it none).
    static std::optional<URL> parse(std::string_view text);
    // "file://" and the path percent-encoded; a folder's URL ends in "/".
    static URL fileURL(std::filesystem::path const& path, bool isDirectory = false);

    // Also the absolute text: a URL here never has a base to resolve against.
    std::string const& text() const { return m_text; }
    // Nothing without a scheme.
    std::optional<std::string> scheme() const;
    // Nothing without a host or with an empty one.
    std::optional<std::string> host() const;
    bool isFileURL() const;
    // Percent-decoded, without a trailing "/" (except "/" itself).
    std::string path() const;
    // Percent-decoded, a trailing "/" kept.
    std::string pathAsWritten() const;
    // The query's items in order, names and values percent-decoded ("+"
    // stays "+"); an item without "=" has no value. Empty without a query.
    struct QueryItem {
        std::string name;
        std::optional<std::string> value;
        bool operator==(QueryItem const&) const = default;
    };
    std::vector<QueryItem> queryItems() const;

    // A file URL with "." components removed and each ".." applied to the
    // component before it, lexically (no link is followed); a trailing "/"
    // stays. Other URLs unchanged.
    URL standardizedFileURL() const;

    // The text percent-encoded for a URL path: letters, digits and
    // ! $ & ' ( ) * + , - . / : = @ _ ~ stay, every other byte becomes %XX.
    static std::string percentEncodedPath(std::string_view text);

    bool operator==(URL const&) const = default;

private:
    std::string m_text;
    std::optional<std::string> m_scheme;
    std::optional<std::string> m_host;
    std::string m_rawPath;
    std::optional<std::string> m_rawQuery;
};

}
