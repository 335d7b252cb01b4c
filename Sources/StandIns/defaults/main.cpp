// The preference command: reads, writes and deletes keys of the
// preferences store's domains, with the type flags the Dock control uses.
//   defaults read DOMAIN [KEY]
//   defaults write DOMAIN KEY [-bool|-int|-integer|-float|-string] VALUE
//   defaults delete DOMAIN [KEY]
#include "Platform/Preferences.hpp"
#include "Platform/Text.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using tavras::platform::Preferences;
using tavras::platform::PropertyList;

namespace {

int usage()
{
    std::fputs("usage: defaults read DOMAIN [KEY] | write DOMAIN KEY [-bool|-int|-float|-string] VALUE | delete DOMAIN [KEY]\n", stderr);
    return 1;
}

int missing(std::string_view domain, std::string_view key)
{
    std::fprintf(stderr, "The domain/default pair of (%.*s, %.*s) does not exist\n", int(domain.size()), domain.data(), int(key.size()), key.data());
    return 1;
}

std::string text(PropertyList const& value)
{
    switch (value.kind()) {
    case PropertyList::Kind::boolean:
        return *value.boolean() ? "1" : "0";
    case PropertyList::Kind::integer:
        return std::to_string(*value.integer());
    case PropertyList::Kind::real:
        return tavras::platform::format("%.17g", *value.number());
    case PropertyList::Kind::string:
        return *value.string();
    default:
        return value.serialized(PropertyList::Format::xml);
    }
}

std::optional<PropertyList> parse(std::string_view flag, std::string const& value)
{
    if (flag == "-bool" || flag == "-boolean") {
        auto const lower = tavras::platform::lowercased(value);
        if (lower == "true" || lower == "yes" || lower == "1")
            return PropertyList(true);
        if (lower == "false" || lower == "no" || lower == "0")
            return PropertyList(false);
        return std::nullopt;
    }
    if (flag == "-int" || flag == "-integer") {
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(value.c_str(), &end, 10);
        if (value.empty() || *end || errno)
            return std::nullopt;
        return PropertyList(number);
    }
    if (flag == "-float") {
        errno = 0;
        char* end = nullptr;
        double number = std::strtod(value.c_str(), &end);
        if (value.empty() || *end || errno)
            return std::nullopt;
        return PropertyList(number);
    }
    if (flag == "-string")
        return PropertyList(value);
    return std::nullopt;
}

}

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    std::string_view const verb = argv[1];
    std::string const domain = argv[2];
    Preferences preferences;
    preferences.synchronize(domain);
    if (verb == "read") {
        if (argc == 3) {
            auto all = preferences.copyMultiple(domain);
            if (all.empty())
                return missing(domain, "");
            std::fputs(PropertyList(std::move(all)).serialized(PropertyList::Format::xml).c_str(), stdout);
            return 0;
        }
        if (argc != 4)
            return usage();
        auto value = preferences.copyValue(argv[3], domain);
        if (!value)
            return missing(domain, argv[3]);
        std::printf("%s\n", text(*value).c_str());
        return 0;
    }
    if (verb == "write") {
        std::optional<PropertyList> value;
        if (argc == 5 && argv[4][0] != '-')
            value = PropertyList(std::string(argv[4]));
        else if (argc == 6)
            value = parse(argv[4], argv[5]);
        else
            return usage();
        if (!value)
            return usage();
        preferences.setValue(argv[3], std::move(value), domain);
        return preferences.synchronize(domain) ? 0 : 1;
    }
    if (verb == "delete") {
        if (argc == 3) {
            for (auto const& key : preferences.copyKeyList(domain).value_or(std::vector<std::string> {}))
                preferences.setValue(key, std::nullopt, domain);
        } else if (argc == 4) {
            if (!preferences.copyValue(argv[3], domain))
                return missing(domain, argv[3]);
            preferences.setValue(argv[3], std::nullopt, domain);
        } else {
            return usage();
        }
        return preferences.synchronize(domain) ? 0 : 1;
    }
    return usage();
}
