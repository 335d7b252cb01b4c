#pragma once

#include "Platform/Date.hpp"
#include "Platform/Files.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tavras::platform {

// Arrays and dictionaries nest at most this deep: deeper lists are refused
// when read and when written, so nothing that walks a value by recursion
// runs out of stack.
inline constexpr std::size_t maximumPropertyListNesting = 512;

class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A well-formed list that holds what no value here keeps exactly (nesting
// beyond the limit, an integer beyond 64 bits, a set). Other programs read
// it, so a store refuses to write over it rather than lose it.
class PropertyListBeyondLimits : public PropertyListError {
public:
    using PropertyListError::PropertyListError;
};

// The bytes of a data value, kept apart from text.
struct PropertyListData {
    std::string bytes;
    bool operator==(PropertyListData const&) const = default;
};

// A reference into a keyed archive's object table.
struct PropertyListUID {
    std::uint64_t value = 0;
    bool operator==(PropertyListUID const&) const = default;
};

// One property-list value: a dictionary, array, text, integer, real,
// boolean, date, data or archive reference, read from binary, XML or
// OpenStep text and written to binary or XML. Integers span -2^63 to
// 2^64 - 1; dates keep their double exactly.
class PropertyList {
public:
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;
    using Array = std::vector<PropertyList>;
    using Data = PropertyListData;
    using UID = PropertyListUID;
    enum class Kind { dictionary, array, string, integer, real, boolean, date, data, uid };
    enum class Format { binary, xml };

    PropertyList() : m_value(Dictionary {}) { }
    PropertyList(Dictionary value) : m_value(std::move(value)) { }
    PropertyList(Array value) : m_value(std::move(value)) { }
    PropertyList(std::string value) : m_value(std::move(value)) { }
    PropertyList(std::string_view value) : m_value(std::string(value)) { }
    PropertyList(char const* value) : m_value(std::string(value)) { }
    template<std::integral T>
        requires(!std::same_as<T, bool>)
    PropertyList(T value) : m_value(integerValue(value)) { }
    PropertyList(double value) : m_value(value) { }
    PropertyList(bool value) : m_value(value) { }
    PropertyList(Date value) : m_value(value) { }
    PropertyList(Data value) : m_value(std::move(value)) { }
    PropertyList(UID value) : m_value(value) { }

    Kind kind() const;

    Dictionary const* dictionary() const { return std::get_if<Dictionary>(&m_value); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&m_value); }
    Array const* array() const { return std::get_if<Array>(&m_value); }
    std::string const* string() const { return std::get_if<std::string>(&m_value); }
    // An integer that fits 64 signed bits.
    std::optional<std::int64_t> integer() const;
    // An integer from 0 to 2^64 - 1.
    std::optional<std::uint64_t> unsignedInteger() const;
    std::optional<bool> boolean() const;
    std::optional<Date> date() const;
    Data const* data() const { return std::get_if<Data>(&m_value); }
    UID const* uid() const { return std::get_if<UID>(&m_value); }
    // An integer, a real or a boolean as a double: all three are number
    // objects to the readers of preferences.
    std::optional<double> number() const;
    // The value under a key of a dictionary; nothing for other kinds.
    PropertyList const* find(std::string_view key) const;

    // Numbers compare by value whatever their kind (true equals 1 equals
    // 1.0, and 2^64 - 1 equals no negative number); dictionaries and arrays
    // compare member by member.
    friend bool operator==(PropertyList const& a, PropertyList const& b);

    // Binary, XML or OpenStep text, told apart by the bytes. Throws
    // PropertyListError (PropertyListBeyondLimits for a list that is
    // well-formed but beyond what is kept).
    static PropertyList parse(std::string_view bytes);
    // Throws PropertyListError for what the format cannot hold exactly:
    // in XML a text with characters XML forbids, a date outside the years
    // 0 to 9999 (XML keeps dates to the whole second, as the format does).
    std::string serialized(Format format = Format::binary) const;

    // Nothing when the file is missing or unreadable; throws
    // PropertyListError when it holds no property list.
    static std::optional<PropertyList> readFile(std::filesystem::path const& path);
    // Atomically (Files' writeAtomically). Throws std::system_error.
    void writeFile(std::filesystem::path const& path, Format format = Format::binary, FileProtection protection = FileProtection::standard) const;

private:
    // An integer above 2^63 - 1; those below are always std::int64_t.
    struct Unsigned {
        std::uint64_t value = 0;
        bool operator==(Unsigned const&) const = default;
    };
    using Value = std::variant<Dictionary, Array, std::string, std::int64_t, double, bool, Date, Data, UID, Unsigned>;

    template<class T>
    static Value integerValue(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Unsigned { value };
        }
        return static_cast<std::int64_t>(value);
    }

    Value m_value;
};

}
