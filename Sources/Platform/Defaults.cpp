/*
 * Reads and writes single values of one preferences domain, each through a Preferences object that
 * lives for one call. Reads synchronise the domain first and then fetch the key; the typed getters
 * convert or turn away what they find. Writes and removals share one path, where a removal is a
 * write of no value.
 */
#include "Platform/Defaults.hpp"

#include "Platform/Preferences.hpp"

#include <system_error>

namespace tavras::platform {

namespace {

// Skips white space, then one sign, then zeros, and judges the first character left: " -007" stops
// at 7 and is true, "0x1" stops at x and is false.
bool textIsTrue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    // Empty text and text like "+00" run out here, which also keeps the index below in range.
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::optional<PropertyList> current(std::filesystem::path const& folder, std::string const& domain, std::string_view key)
{
    Preferences preferences(folder);
    preferences.synchronize(domain);
    return preferences.copyValue(key, domain);
}

void store(std::filesystem::path const& folder, std::string const& domain, std::string_view key, std::optional<PropertyList> value)
{
    Preferences preferences(folder);
    // Only property list errors are translated; any other exception passes through as it is.
    try {
        preferences.writeValue(key, std::move(value), domain);
    } catch (PropertyListError const&) {
        throw std::system_error(std::make_error_code(std::errc::io_error), "Cannot write " + preferences.file(domain).string());
    }
}

}

std::filesystem::path Defaults::folder()
{
    return Preferences::defaultFolder();
}

Defaults::Defaults(std::string domain, std::filesystem::path folder)
    : m_domain(std::move(domain))
    , m_folder(std::move(folder))
{
}

std::filesystem::path Defaults::file() const
{
    return Preferences(m_folder).file(m_domain);
}

bool Defaults::contains(std::string_view key) const
{
    return current(m_folder, m_domain, key).has_value();
}

bool Defaults::boolForKey(std::string_view key) const
{
    auto found = current(m_folder, m_domain, key);
    if (!found)
        return false;
    // A stored boolean has no branch of its own: it has to answer through number().
    if (auto number = found->number())
        return *number != 0;
    if (auto const* text = found->string())
        return textIsTrue(*text);
    return false;
}

std::optional<std::string> Defaults::stringForKey(std::string_view key) const
{
    auto found = current(m_folder, m_domain, key);
    if (!found || !found->string())
        return std::nullopt;
    return *found->string();
}

std::optional<double> Defaults::numberForKey(std::string_view key) const
{
    auto found = current(m_folder, m_domain, key);
    // Booleans are turned away by name, so a stored true is not handed out as the number 1.
    if (!found || !found->number() || found->boolean())
        return std::nullopt;
    return found->number();
}

void Defaults::set(std::string_view key, bool value)
{
    store(m_folder, m_domain, key, PropertyList(value));
}

void Defaults::set(std::string_view key, double value)
{
    store(m_folder, m_domain, key, PropertyList(value));
}

void Defaults::set(std::string_view key, std::string_view value)
{
    store(m_folder, m_domain, key, PropertyList(value));
}

void Defaults::remove(std::string_view key)
{
    store(m_folder, m_domain, key, std::nullopt);
}

}
