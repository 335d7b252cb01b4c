#pragma once

// JSON coding for records. Include this only from .cpp files and tests:
// record headers see just JsonFwd.hpp.

#include "Platform/Date.hpp"
#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavras::platform {

using Json = nlohmann::ordered_json;

enum class DecodingErrorKind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

class DecodingError : public std::runtime_error {
public:
    DecodingError(DecodingErrorKind kind, std::string codingPath, std::string const& description);

    DecodingErrorKind kind() const { return m_kind; }
    // Keys and indices from the root, as "effects[1].intensity".
    std::string const& codingPath() const { return m_codingPath; }
    std::string description() const { return what(); }

private:
    DecodingErrorKind m_kind;
    std::string m_codingPath;
};

class EncodingError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

template<class T, class = void>
struct Coding;

// A position in a JSON tree being read, with its coding path. A Decoder
// refers to its parent, so it lives no longer than the one it came from.
class Decoder {
public:
    explicit Decoder(Json const& value)
        : m_value(&value)
    {
    }

    Json const& json() const { return *m_value; }
    bool isNull() const { return m_value->is_null(); }
    bool isObject() const { return m_value->is_object(); }
    bool isArray() const { return m_value->is_array(); }
    std::string codingPath() const;

    // Whether the key is present at all (a null counts as present).
    bool contains(std::string_view key) const;
    // Present and not null.
    bool hasValue(std::string_view key) const;

    Decoder at(std::string_view key) const;
    std::vector<Decoder> elements() const;
    std::vector<std::pair<std::string, Decoder>> members() const;

    template<class T>
    T as() const { return Coding<T>::decode(*this); }

    // Missing key: keyNotFound; null: valueNotFound; unreadable: its error.
    template<class T>
    T required(std::string_view key) const
    {
        auto child = at(key);
        if (child.isNull())
            child.fail(DecodingErrorKind::valueNotFound, "Expected a value but found null");
        return child.as<T>();
    }

    // Missing or null: nothing; present but unreadable: its error.
    template<class T>
    std::optional<T> optional(std::string_view key) const
    {
        requireObject();
        if (!hasValue(key))
            return std::nullopt;
        return at(key).as<T>();
    }

    // Missing, null or unreadable: nothing.
    template<class T>
    std::optional<T> tolerant(std::string_view key) const
    {
        requireObject();
        if (!hasValue(key))
            return std::nullopt;
        try {
            return at(key).as<T>();
        } catch (DecodingError const&) {
            return std::nullopt;
        }
    }

    // Reading keys from something that is not an object fails, even when
    // every key is optional.
    void requireObject() const
    {
        if (!isObject())
            typeMismatch("an object");
    }

    // The first present key of several, for fields with former names.
    std::optional<std::string_view> firstPresent(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void fail(DecodingErrorKind kind, std::string const& description) const;
    [[noreturn]] void corrupted(std::string const& description) const { fail(DecodingErrorKind::dataCorrupted, description); }
    [[noreturn]] void typeMismatch(std::string_view expected) const;

private:
    Decoder(Json const& value, Decoder const* parent, std::string_view key, std::size_t index, bool isIndex)
        : m_value(&value)
        , m_parent(parent)
        , m_key(key)
        , m_index(index)
        , m_isIndex(isIndex)
    {
    }

    Json const* m_value;
    Decoder const* m_parent = nullptr;
    std::string_view m_key;
    std::size_t m_index = 0;
    bool m_isIndex = false;
};

// Builds the JSON of one record: either an object, member by member in the
// order written, or a single value.
class Encoder {
public:
    Json& json() { return m_value; }
    Json take() { return std::move(m_value); }

    template<class T>
    void set(std::string_view key, T const& value);

    template<class T>
    void setIfPresent(std::string_view key, std::optional<T> const& value)
    {
        if (value)
            set(key, *value);
    }

    template<class T>
    void single(T const& value);

private:
    Json m_value = Json::object();
};

template<class T>
Json toJson(T const& value)
{
    Encoder encoder;
    Coding<T>::encode(encoder, value);
    return encoder.take();
}

template<class T>
void Encoder::set(std::string_view key, T const& value)
{
    if (!m_value.is_object())
        m_value = Json::object();
    m_value[std::string(key)] = toJson(value);
}

template<class T>
void Encoder::single(T const& value)
{
    m_value = toJson(value);
}

// Records: a static `decode(Decoder const&)` and a member `encode(Encoder&)`.
template<class T, class>
struct Coding {
    static T decode(Decoder const& d) { return T::decode(d); }
    static void encode(Encoder& e, T const& value) { value.encode(e); }
};

template<>
struct Coding<bool> {
    static bool decode(Decoder const& d);
    static void encode(Encoder& e, bool value) { e.json() = value; }
};

namespace detail {
[[noreturn]] void integerOutOfRange(Decoder const& d, std::string_view type);
std::string_view integerTypeName(bool isSigned, std::size_t bytes);
}

// Integers read only from exact, in-range numbers: 34.0 reads, 1.5 and true do not.
template<class T>
struct Coding<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T decode(Decoder const& d)
    {
        auto const& j = d.json();
        auto const typeName = detail::integerTypeName(std::is_signed_v<T>, sizeof(T));
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                detail::integerOutOfRange(d, typeName);
            return static_cast<T>(v);
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
                    detail::integerOutOfRange(d, typeName);
            } else {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                    detail::integerOutOfRange(d, typeName);
            }
            return static_cast<T>(v);
        }
        if (j.is_number_float()) {
            double v = j.get<double>();
            if (!std::isfinite(v) || std::trunc(v) != v)
                detail::integerOutOfRange(d, typeName);
            // Both bounds as doubles: max() may round up, so the upper test is strict.
            if (v < static_cast<double>(std::numeric_limits<T>::min()) || v >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                detail::integerOutOfRange(d, typeName);
            return static_cast<T>(v);
        }
        d.typeMismatch(typeName);
    }
    static void encode(Encoder& e, T value) { e.json() = value; }
};

template<class T>
struct Coding<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T decode(Decoder const& d)
    {
        if (!d.json().is_number())
            d.typeMismatch(std::is_same_v<T, float> ? "Float" : "Double");
        return static_cast<T>(d.json().get<double>());
    }
    static void encode(Encoder& e, T value)
    {
        if (!std::isfinite(value))
            throw EncodingError("Unable to encode a non-finite number");
        e.json() = static_cast<double>(value);
    }
};

template<>
struct Coding<std::string> {
    static std::string decode(Decoder const& d);
    static void encode(Encoder& e, std::string const& value) { e.json() = value; }
};

template<>
struct Coding<Date> {
    static Date decode(Decoder const& d) { return { Coding<double>::decode(d) }; }
    static void encode(Encoder& e, Date value) { Coding<double>::encode(e, value.secondsSinceReferenceDate); }
};

template<class T>
struct Coding<std::optional<T>> {
    static std::optional<T> decode(Decoder const& d)
    {
        if (d.isNull())
            return std::nullopt;
        return d.as<T>();
    }
    static void encode(Encoder& e, std::optional<T> const& value)
    {
        if (value)
            Coding<T>::encode(e, *value);
        else
            e.json() = nullptr;
    }
};

template<class T>
struct Coding<std::vector<T>> {
    static std::vector<T> decode(Decoder const& d)
    {
        std::vector<T> result;
        for (auto const& element : d.elements())
            result.push_back(element.as<T>());
        return result;
    }
    static void encode(Encoder& e, std::vector<T> const& values)
    {
        e.json() = Json::array();
        for (auto const& value : values)
            e.json().push_back(toJson(value));
    }
};

template<class T>
struct Coding<std::set<T>> {
    static std::set<T> decode(Decoder const& d)
    {
        std::set<T> result;
        for (auto const& element : d.elements())
            result.insert(element.as<T>());
        return result;
    }
    static void encode(Encoder& e, std::set<T> const& values)
    {
        e.json() = Json::array();
        for (auto const& value : values)
            e.json().push_back(toJson(value));
    }
};

template<class T>
struct Coding<std::map<std::string, T>> {
    static std::map<std::string, T> decode(Decoder const& d)
    {
        std::map<std::string, T> result;
        for (auto const& [key, value] : d.members())
            result.emplace(key, value.template as<T>());
        return result;
    }
    static void encode(Encoder& e, std::map<std::string, T> const& values)
    {
        e.json() = Json::object();
        for (auto const& [key, value] : values)
            e.json()[key] = toJson(value);
    }
};

// Enumerations are stored as their raw text; retired texts are read too,
// and an unknown text reads as the enumeration's fallback when it has one.
template<class E>
struct Coding<E, std::enable_if_t<StoredEnum<E>>> {
    static E decode(Decoder const& d)
    {
        auto text = d.as<std::string>();
        if (auto value = fromStoredText<E>(text))
            return *value;
        if constexpr (FallbackEnum<E>)
            return unknownTextCase(E {});
        d.corrupted("No " + std::string(enumTypeName<E>()) + " \"" + text + "\"");
    }
    static void encode(Encoder& e, E value) { e.json() = std::string(rawValue(value)); }
};

struct WriteOptions {
    // Most stores escape "/" as "\/"; a few write it plain.
    bool escapeSlashes = true;
    bool sortedKeys = false;
    bool prettyPrinted = false;
};

std::string writeJson(Json const& value, WriteOptions options = {});
// Arrays and objects nested deeper than this are refused as corrupted.
inline constexpr std::size_t maximumJsonDepth = 512;

// Strict RFC 8259 parsing; a failure is a dataCorrupted DecodingError.
Json parseJson(std::string_view text);
// The text of a number as stored: shortest round trip, integral values without ".0".
std::string jsonNumberText(double value);

template<class T>
std::string encodeJson(T const& value, WriteOptions options = {})
{
    return writeJson(toJson(value), options);
}

template<class T>
T decodeJson(std::string_view text)
{
    auto const json = parseJson(text);
    return Decoder(json).as<T>();
}

template<class T>
T decodeJsonValue(Json const& json)
{
    return Decoder(json).as<T>();
}

}
