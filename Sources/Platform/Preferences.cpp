#include "Platform/Preferences.hpp"

#include "Platform/Json.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unistd.h>

namespace tavras::platform {

namespace fs = std::filesystem;

namespace {

struct Domain {
    bool loaded = false;
    PropertyList::Dictionary values;
    // Keys written and not yet synchronised; nothing means removed.
    std::map<std::string, std::optional<PropertyList>, std::less<>> waiting;
};

std::mutex& domainsLock()
{
    static std::mutex lock;
    return lock;
}

std::map<fs::path, Domain>& domains()
{
    static std::map<fs::path, Domain> all;
    return all;
}

std::optional<PropertyList> fromJson(Json const& json)
{
    if (json.is_boolean())
        return PropertyList(json.get<bool>());
    if (json.is_number_integer())
        return PropertyList(json.get<std::int64_t>());
    if (json.is_number())
        return PropertyList(json.get<double>());
    if (json.is_string())
        return PropertyList(json.get<std::string>());
    if (json.is_array()) {
        PropertyList::Array items;
        for (auto const& item : json) {
            if (auto value = fromJson(item))
                items.push_back(std::move(*value));
        }
        return PropertyList(std::move(items));
    }
    if (json.is_object()) {
        PropertyList::Dictionary members;
        for (auto const& [key, item] : json.items()) {
            if (auto value = fromJson(item))
                members.insert_or_assign(key, std::move(*value));
        }
        return PropertyList(std::move(members));
    }
    return std::nullopt;
}

PropertyList::Dictionary formerJsonDomain(fs::path const& plistFile)
{
    auto jsonFile = plistFile;
    jsonFile.replace_extension(".json");
    auto text = readFile(jsonFile);
    if (!text)
        return {};
    try {
        auto json = parseJson(*text);
        if (!json.is_object())
            return {};
        return *fromJson(json)->dictionary();
    } catch (DecodingError const&) {
        return {};
    }
}

Domain& loadedDomain(fs::path const& file)
{
    auto& domain = domains()[file];
    if (!domain.loaded) {
        domain.values = Preferences::readDomainFile(file);
        domain.loaded = true;
    }
    return domain;
}

}

PropertyList::Dictionary Preferences::readDomainFile(fs::path const& plistFile)
{
    std::error_code error;
    if (!fs::exists(plistFile, error))
        return formerJsonDomain(plistFile);
    try {
        auto list = PropertyList::readFile(plistFile);
        if (list && list->dictionary())
            return std::move(*list->dictionary());
    } catch (PropertyListError const&) {
    }
    return {};
}

fs::path Preferences::defaultFolder()
{
    if (char const* folder = std::getenv("TAVRAS_DEFAULTS_FOLDER"); folder && *folder)
        return folder;
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "tavras" / "Preferences";
    char const* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".config" / "tavras" / "Preferences";
}

Preferences::Preferences(fs::path folder)
    : m_folder(std::move(folder))
{
}

fs::path Preferences::file(std::string_view domain) const
{
    std::string name(domain);
    name += ".plist";
    return m_folder / name;
}

std::optional<PropertyList> Preferences::copyValue(std::string_view key, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto const& values = loadedDomain(file(domain)).values;
    auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

void Preferences::setValue(std::string_view key, std::optional<PropertyList> value, std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto& loaded = loadedDomain(file(domain));
    if (value)
        loaded.values.insert_or_assign(std::string(key), *value);
    else if (auto found = loaded.values.find(key); found != loaded.values.end())
        loaded.values.erase(found);
    loaded.waiting.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::synchronize(std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    auto const path = file(domain);
    auto& loaded = domains()[path];
    auto values = readDomainFile(path);
    if (!loaded.waiting.empty()) {
        for (auto const& [key, value] : loaded.waiting) {
            if (value)
                values.insert_or_assign(key, *value);
            else if (auto found = values.find(key); found != values.end())
                values.erase(found);
        }
        try {
            PropertyList(values).writeFile(path);
        } catch (std::exception const&) {
            return false;
        }
        loaded.waiting.clear();
    }
    loaded.values = std::move(values);
    loaded.loaded = true;
    return true;
}

std::optional<std::vector<std::string>> Preferences::copyKeyList(std::string_view domain) const
{
    auto const path = file(domain);
    std::error_code error;
    if (fs::exists(path, error) && ::access(path.c_str(), R_OK) != 0)
        return std::nullopt;
    std::lock_guard guard(domainsLock());
    std::vector<std::string> keys;
    for (auto const& [key, value] : loadedDomain(path).values)
        keys.push_back(key);
    return keys;
}

PropertyList::Dictionary Preferences::copyMultiple(std::string_view domain) const
{
    std::lock_guard guard(domainsLock());
    return loadedDomain(file(domain)).values;
}

}
