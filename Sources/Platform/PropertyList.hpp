#pragma once

#include "Platform/Date.hpp"
#include "Platform/Files.hpp"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavras::platform {

class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a data value, kept apart from text.
struct PropertyListData {
    std::string bytes;
    bool operator==(PropertyListData const&) const = default;
};

// One property-list value: a dictionary, array, text, integer, real,
// boolean, date or data, read from and written to binary or XML files.
class PropertyList {
public:
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;
    using Array = std::vector<PropertyList>;
    using Data = PropertyListData;
    enum class Kind { dictionary, array, string, integer, real, boolean, date, data };
    enum class Format { binary, xml };

    PropertyList() : m_value(Dictionary {}) { }
    PropertyList(Dictionary value) : m_value(std::move(value)) { }
    PropertyList(Array value) : m_value(std::move(value)) { }
    PropertyList(std::string value) : m_value(std::move(value)) { }
    PropertyList(std::string_view value) : m_value(std::string(value)) { }
    PropertyList(char const* value) : m_value(std::string(value)) { }
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    PropertyList(T value) : m_value(static_cast<std::int64_t>(value)) { }
    PropertyList(double value) : m_value(value) { }
    PropertyList(bool value) : m_value(value) { }
    PropertyList(Date value) : m_value(value) { }
    PropertyList(Data value) : m_value(std::move(value)) { }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }

    Dictionary const* dictionary() const { return std::get_if<Dictionary>(&m_value); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&m_value); }
    Array const* array() const { return std::get_if<Array>(&m_value); }
    std::string const* string() const { return std::get_if<std::string>(&m_value); }
    std::optional<std::int64_t> integer() const;
    std::optional<bool> boolean() const;
    std::optional<Date> date() const;
    Data const* data() const { return std::get_if<Data>(&m_value); }
    // An integer, a real or a boolean as a double: all three are number
    // objects to the readers of preferences.
    std::optional<double> number() const;
    // The value under a key of a dictionary; nothing for other kinds.
    PropertyList const* find(std::string_view key) const;

    // Numbers compare by value whatever their kind (true equals 1 equals
    // 1.0); dictionaries and arrays compare member by member.
    friend bool operator==(PropertyList const& a, PropertyList const& b);

    // Binary or XML, told apart by the bytes. Throws PropertyListError.
    static PropertyList parse(std::string_view bytes);
    std::string serialized(Format format = Format::binary) const;

    // Nothing when the file is missing or unreadable; throws
    // PropertyListError when it holds no property list.
    static std::optional<PropertyList> readFile(std::filesystem::path const& path);
    // Atomically (Files' writeAtomically). Throws std::system_error.
    void writeFile(std::filesystem::path const& path, Format format = Format::binary, FileProtection protection = FileProtection::standard) const;

private:
    std::variant<Dictionary, Array, std::string, std::int64_t, double, bool, Date, Data> m_value;
};

}
