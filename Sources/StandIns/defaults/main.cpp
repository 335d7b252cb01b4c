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
#include <optional>
#include <string>
#include <string_view>

using tavras::platform::Preferences;
using tavras::platform::PropertyList;

namespace {

// Returns the exit status, so that main can print the help and end in one statement. Values that
// parse() refuses end here too.
int usage()
{
    std::fputs("usage: defaults read DOMAIN [KEY] | write DOMAIN KEY [-bool|-int|-float|-string] VALUE | delete DOMAIN [KEY]\n", stderr);
    return 1;
}

// The views need not be terminated, so their lengths are passed to the format. A read of a whole
// domain passes an empty key.
int missing(std::string_view domain, std::string_view key)
{
    std::fprintf(stderr, "The domain/default pair of (%.*s, %.*s) does not exist\n", int(domain.size()), domain.data(), int(key.size()), key.data());
    return 1;
}

// Gives the form in which a single value is printed: scalars bare, with booleans as 1 or 0, and
// any other kind as XML. main adds the line end.
std::string text(PropertyList const& value)
{
    switch (value.kind()) {
    case PropertyList::Kind::boolean:
        return *value.boolean() ? "1" : "0";
    case PropertyList::Kind::integer:
        // An integer that has no signed form is taken as unsigned. That second result is used
        // unchecked, so one of the two must hold for every value of this kind.
        if (auto const integer = value.integer())
            return std::to_string(*integer);
        return std::to_string(*value.unsignedInteger());
    case PropertyList::Kind::real:
        // Seventeen significant digits are enough to read the same double back, at the price of
        // longer texts: 0.1 prints as 0.10000000000000001.
        return tavras::platform::format("%.17g", *value.number());
    case PropertyList::Kind::string:
        return *value.string();
    default:
        return value.serialized(PropertyList::Format::xml);
    }
}

// Writes what waits; a file that cannot be read or written, one that holds
// what the store does not keep, or a value that no property list holds
// (text that is not UTF-8) fails with the reason and the file left as it is.
int synchronized(Preferences const& preferences, std::string const& domain)
{
    std::string reason;
    if (preferences.synchronize(domain, &reason))
        return 0;
    // Another sentence follows the reason in the message, so it has to end with a full stop.
    if (!reason.ends_with('.'))
        reason += '.';
    std::fprintf(stderr, "Could not write domain %s: %s The file was left unchanged.\n", domain.c_str(), reason.c_str());
    return 1;
}

// Turns the text into the type its flag names. An unknown flag and a text that does not fit the
// type both give nothing, which main answers with the usage line.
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
        // strtoll sets errno on overflow but never clears it, so it is reset first. The whole text
        // must be a number: "12abc" stops at the "a" and is refused, 99999999999999999999 is
        // refused through errno, and an empty text needs its own test because it also stops at the
        // terminator.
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
        // The same checks as for integers, but strtod takes more forms: "1e3" gives 1000, while
        // "1e999" overflows and is refused.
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
    // Comes before any key is looked up or changed. The result is not checked here; writes and
    // deletes report a failure through synchronized().
    preferences.synchronize(domain);
    if (verb == "read") {
        if (argc != 3 && argc != 4)
            return usage();
        std::optional<PropertyList> value;
        if (argc == 3) {
            // A domain without keys is reported as missing, just like a key without a value.
            if (auto all = preferences.copyMultiple(domain); !all.empty())
                value = PropertyList(std::move(all));
        } else {
            value = preferences.copyValue(argv[3], domain);
        }
        if (!value)
            return missing(domain, argc == 4 ? argv[3] : "");
        // XML holds fewer dates and texts than the store.
        try {
            // The whole text is built before anything is printed, so a value that XML cannot hold
            // leaves standard output empty.
            auto const printed = argc == 3 ? value->serialized(PropertyList::Format::xml) : text(*value) + "\n";
            std::fputs(printed.c_str(), stdout);
        } catch (tavras::platform::PropertyListError const& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        return 0;
    }
    if (verb == "write") {
        std::optional<PropertyList> value;
        // Without a flag the value is stored as a string, and a leading dash is taken for a flag
        // that lacks its value. So "write D K -5" gets the usage line, while "write D K -int -5"
        // stores the number -5.
        if (argc == 5 && argv[4][0] != '-')
            value = PropertyList(std::string(argv[4]));
        else if (argc == 6)
            value = parse(argv[4], argv[5]);
        else
            return usage();
        if (!value)
            return usage();
        preferences.setValue(argv[3], std::move(value), domain);
        return synchronized(preferences, domain);
    }
    if (verb == "delete") {
        if (argc == 3) {
            // The loop runs over its own copy of the keys, so removing them does not disturb it. A
            // domain with no key list deletes nothing and goes on to synchronise, whereas a single
            // missing key is an error.
            for (auto const& key : preferences.copyKeyList(domain).value_or(std::vector<std::string> {}))
                preferences.setValue(key, std::nullopt, domain);
        } else if (argc == 4) {
            if (!preferences.copyValue(argv[3], domain))
                return missing(domain, argv[3]);
            preferences.setValue(argv[3], std::nullopt, domain);
        } else {
            return usage();
        }
        return synchronized(preferences, domain);
    }
    return usage();
}
