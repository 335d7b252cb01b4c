#include "Platform/Defaults.hpp"

#include "Platform/Files.hpp"
#include "Platform/Json.hpp"

#include <cstdlib>

namespace tavras::platform {

namespace {

// A file that is missing or holds no JSON object reads as empty.
Json load(std::filesystem::path const& file)
{
    auto text = readFile(file);
    if (!text)
        return Json::object();
    try {
        auto json = parseJson(*text);
        return json.is_object() ? json : Json::object();
    } catch (DecodingError const&) {
        return Json::object();
    }
}

std::optional<Json> value(std::filesystem::path const& file, std::string_view key)
{
    auto json = load(file);
    auto found = json.find(key);
    if (found == json.end())
        return std::nullopt;
    return *found;
}

bool textIsTrue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}

std::filesystem::path Defaults::folder()
{
    if (char const* folder = std::getenv("TAVRAS_DEFAULTS_FOLDER"); folder && *folder)
        return folder;
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "tavras" / "Preferences";
    char const* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/") / ".config" / "tavras" / "Preferences";
}

Defaults::Defaults(std::string domain, std::filesystem::path folder)
    : m_domain(std::move(domain))
    , m_folder(std::move(folder))
{
}

std::filesystem::path Defaults::file() const
{
    return m_folder / (m_domain + ".json");
}

bool Defaults::contains(std::string_view key) const
{
    return value(file(), key).has_value();
}

bool Defaults::boolForKey(std::string_view key) const
{
    auto found = value(file(), key);
    if (!found)
        return false;
    if (found->is_boolean())
        return found->get<bool>();
    if (found->is_number())
        return found->get<double>() != 0;
    if (found->is_string())
        return textIsTrue(found->get_ref<std::string const&>());
    return false;
}

std::optional<std::string> Defaults::stringForKey(std::string_view key) const
{
    auto found = value(file(), key);
    if (!found || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<double> Defaults::numberForKey(std::string_view key) const
{
    auto found = value(file(), key);
    if (!found || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

namespace {

void store(std::filesystem::path const& file, std::string_view key, std::optional<Json> value)
{
    auto json = load(file);
    if (!value && !json.contains(key))
        return;
    if (value)
        json[std::string(key)] = std::move(*value);
    else
        json.erase(std::string(key));
    writeAtomically(file, writeJson(json, { .prettyPrinted = true }));
}

}

void Defaults::set(std::string_view key, bool value)
{
    store(file(), key, Json(value));
}

void Defaults::set(std::string_view key, double value)
{
    store(file(), key, Json(value));
}

void Defaults::set(std::string_view key, std::string_view value)
{
    store(file(), key, Json(std::string(value)));
}

void Defaults::remove(std::string_view key)
{
    store(file(), key, std::nullopt);
}

}
