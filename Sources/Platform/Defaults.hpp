#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

// The per-user preferences of one domain, on the preferences store
// (Preferences): "<domain>.plist" in the preferences folder. Every read sees
// the file as it is now; every write reaches the file before it returns.
class Defaults {
public:
    // The domain of the product's own standard defaults.
    static constexpr std::string_view standardDomain = "com.orlavin.tavras";
    // Preferences::defaultFolder().
    static std::filesystem::path folder();
    static Defaults standard() { return Defaults(std::string(standardDomain), folder()); }

    Defaults(std::string domain, std::filesystem::path folder);

    std::string const& domain() const { return m_domain; }
    std::filesystem::path file() const;

    bool contains(std::string_view key) const;
    // true; a non-zero number; a text that starts (after white space, a sign
    // and zeros) with Y, y, T, t or a digit 1-9, as "YES" or "1". Anything
    // else, a missing key or an unreadable file is false.
    bool boolForKey(std::string_view key) const;
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<double> numberForKey(std::string_view key) const;

    // Throw std::system_error with the cause of the step that failed when
    // the file cannot be read or written; a file that cannot be read is
    // never written over, and nothing of the failed write waits to be
    // written later.
    void set(std::string_view key, bool value);
    void set(std::string_view key, double value);
    void set(std::string_view key, std::string_view value);
    void set(std::string_view key, char const* value) { set(key, std::string_view(value)); }
    void remove(std::string_view key);

private:
    std::string m_domain;
    std::filesystem::path m_folder;
};

}
