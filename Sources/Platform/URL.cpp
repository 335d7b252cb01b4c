/*
 * Splits a URL's text into parts with uriparser and builds file URLs from paths. The path and
 * query are stored still percent-encoded and are decoded only when asked for, so separators can be
 * told from escaped characters. File URLs are written out as text and parsed again, so they fill
 * the same fields as any other URL.
 */
#include "Platform/URL.hpp"

#include "Platform/Text.hpp"

#include <uriparser/Uri.h>

#include <vector>

namespace tavras::platform {

namespace {

std::optional<std::string> rangeText(UriTextRangeA const& range)
{
    if (!range.first || !range.afterLast)
        return std::nullopt;
    return std::string(range.first, range.afterLast);
}

// Decodes in a single pass: "%41" gives 4 * 16 + 1 = 65, "A", while "%2541" gives "%41" and is not
// decoded again. A "%" without two hex digits after it stays as it is.
std::string percentDecoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int const high = hexDigitValue(text[i + 1]);
            int const low = hexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

bool keptInPath(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
}

}

std::optional<URL> URL::parse(std::string_view text)
{
    UriUriA uri;
    char const* error = nullptr;
    // The ranges in `uri` point into `text`, so each is copied into a string before the members
    // are freed below.
    if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &error) != URI_SUCCESS)
        return std::nullopt;
    URL url;
    url.m_text = std::string(text);
    url.m_scheme = rangeText(uri.scheme);
    auto host = rangeText(uri.hostText);
    bool const hasAuthority = host.has_value();
    // An empty host, as in a file URL with three slashes, is stored as no host, yet it still
    // counts as an authority for the path's leading slash.
    if (host && !host->empty())
        url.m_host = std::move(host);
    std::string path;
    // The segments come without their slashes: "a" and "b" become "/a/b" after an authority or in
    // an absolute path, and "a/b" otherwise.
    if ((hasAuthority && uri.pathHead) || uri.absolutePath)
        path = "/";
    bool first = true;
    for (auto const* segment = uri.pathHead; segment; segment = segment->next) {
        if (!first)
            path += '/';
        first = false;
        path += rangeText(segment->text).value_or("");
    }
    // A path of "/" alone has no segments, "/a/" ends in an empty one.
    url.m_rawPath = std::move(path);
    url.m_rawQuery = rangeText(uri.query);
    uriFreeUriMembersA(&uri);
    return url;
}

URL URL::fileURL(std::filesystem::path const& path, bool isDirectory)
{
    std::string text = "file://";
    // Unsigned, so that a byte above 0x7F prints as two hex digits and not as a sign-extended
    // number.
    for (unsigned char c : path.string()) {
        if (keptInPath(c)) {
            text.push_back(static_cast<char>(c));
        } else {
            text += format("%%%02X", c);
        }
    }
    if (isDirectory && !text.ends_with('/'))
        text.push_back('/');
    return *parse(text);
}

std::optional<std::string> URL::scheme() const
{
    return m_scheme;
}

std::optional<std::string> URL::host() const
{
    return m_host;
}

bool URL::isFileURL() const
{
    return m_scheme && lowercased(*m_scheme) == "file";
}

// Splits before decoding, so an escaped "&" or "=" stays inside its name or value. "a=1&b&c=x=y"
// gives a with "1", b with no value and c with "x=y". Empty pieces between separators become items
// with an empty name.
std::vector<URL::QueryItem> URL::queryItems() const
{
    std::vector<QueryItem> items;
    if (!m_rawQuery || m_rawQuery->empty())
        return items;
    std::string_view rest = *m_rawQuery;
    while (true) {
        auto const end = rest.find('&');
        auto const item = rest.substr(0, end);
        auto const equals = item.find('=');
        if (equals == std::string_view::npos)
            items.push_back({ percentDecoded(item), std::nullopt });
        else
            items.push_back({ percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1)) });
        if (end == std::string_view::npos)
            break;
        rest = rest.substr(end + 1);
    }
    return items;
}

std::string URL::path() const
{
    auto decoded = percentDecoded(m_rawPath);
    // Drops one final slash but keeps the root "/"; pathAsWritten leaves the slash in place.
    if (decoded.size() > 1 && decoded.ends_with('/'))
        decoded.pop_back();
    return decoded;
}

std::string URL::pathAsWritten() const
{
    return percentDecoded(m_rawPath);
}

URL URL::standardizedFileURL() const
{
    if (!isFileURL())
        return *this;
    // Must outlive `kept`, whose views point into it. Decoding first means that an escaped ".."
    // also counts as a step up.
    auto const decoded = percentDecoded(m_rawPath);
    std::vector<std::string_view> kept;
    std::string_view rest = decoded;
    // "/a/b/.." names a folder just as "/a/" does, so the result ends in a slash in either case.
    bool const endsInFolder = rest.ends_with('/') || rest.ends_with("/.") || rest.ends_with("/..") || rest == "." || rest == "..";
    while (!rest.empty()) {
        auto const slash = rest.find('/');
        auto const component = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view {} : rest.substr(slash + 1);
        if (component.empty() || component == ".")
            continue;
        // Works on the text alone, without looking at the disk: "/a/./b/../c" keeps a and c. A
        // ".." at the root is dropped.
        if (component == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(component);
    }
    std::string path;
    for (auto component : kept) {
        path += '/';
        path += component;
    }
    if (path.empty() || endsInFolder)
        path += '/';
    return fileURL(path);
}

// Unlike fileURL, this also escapes ";". A "%" is escaped too, so text that is already encoded
// gets encoded twice: "%20" becomes "%2520".
std::string URL::percentEncodedPath(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (unsigned char c : text) {
        bool const kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || std::string_view("!$&'()*+,-./:=@_~").find(static_cast<char>(c)) != std::string_view::npos;
        if (kept)
            result.push_back(static_cast<char>(c));
        else
            result += format("%%%02X", c);
    }
    return result;
}

}
