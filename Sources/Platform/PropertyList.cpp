#include "Platform/PropertyList.hpp"

#include "Platform/PropertyListNesting.hpp"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace tavras::platform {

namespace {

struct NodeDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct MallocDeleter {
    void operator()(char* p) const { std::free(p); }
};

PropertyList fromNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        PropertyList::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        std::unique_ptr<void, decltype(&std::free)> owned(iterator, &std::free);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            std::unique_ptr<char, MallocDeleter> ownedKey(key);
            if (!value)
                break;
            dictionary.insert_or_assign(key ? std::string(key) : std::string(), fromNode(value));
        }
        return dictionary;
    }
    case PLIST_ARRAY: {
        PropertyList::Array array;
        uint32_t const count = plist_array_get_size(node);
        array.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            array.push_back(fromNode(plist_array_get_item(node, i)));
        return array;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        char const* text = plist_get_string_ptr(node, &length);
        return std::string(text ? text : "", text ? length : 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The library keeps every integer in 64 unsigned bits; stored
        // negative numbers come back as their two's complement.
        return static_cast<std::int64_t>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return Date { seconds + microseconds / 1e6 };
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        char const* bytes = plist_get_data_ptr(node, &length);
        return PropertyList::Data { std::string(bytes ? bytes : "", bytes ? length : 0) };
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return static_cast<std::int64_t>(value);
    }
    case PLIST_NONE:
        break;
    }
    throw PropertyListError("The property list holds a value of an unknown kind.");
}

Node toNode(PropertyList const& value)
{
    using Kind = PropertyList::Kind;
    switch (value.kind()) {
    case Kind::dictionary: {
        Node node(plist_new_dict());
        for (auto const& [key, member] : *value.dictionary())
            plist_dict_set_item(node.get(), key.c_str(), toNode(member).release());
        return node;
    }
    case Kind::array: {
        Node node(plist_new_array());
        for (auto const& member : *value.array())
            plist_array_append_item(node.get(), toNode(member).release());
        return node;
    }
    case Kind::string:
        return Node(plist_new_string(value.string()->c_str()));
    case Kind::integer:
        return Node(plist_new_uint(static_cast<uint64_t>(*value.integer())));
    case Kind::real:
        return Node(plist_new_real(*value.number()));
    case Kind::boolean:
        return Node(plist_new_bool(*value.boolean() ? 1 : 0));
    case Kind::date: {
        double const seconds = value.date()->secondsSinceReferenceDate;
        double const whole = std::floor(seconds);
        if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
            throw PropertyListError("The date is out of the range a property list can hold.");
        auto micro = static_cast<int32_t>(std::lround((seconds - whole) * 1e6));
        auto wholeSeconds = static_cast<int32_t>(whole);
        if (micro == 1'000'000 && wholeSeconds < std::numeric_limits<int32_t>::max()) {
            micro = 0;
            ++wholeSeconds;
        }
        return Node(plist_new_date(wholeSeconds, micro));
    }
    case Kind::data: {
        auto const& bytes = value.data()->bytes;
        return Node(plist_new_data(bytes.data(), bytes.size()));
    }
    }
    throw PropertyListError("The value cannot be written to a property list.");
}

bool sameNumber(std::variant<std::int64_t, double> a, std::variant<std::int64_t, double> b)
{
    if (auto const* x = std::get_if<std::int64_t>(&a); x) {
        if (auto const* y = std::get_if<std::int64_t>(&b); y)
            return *x == *y;
        std::swap(a, b);
    }
    double const x = std::get<double>(a);
    if (auto const* y = std::get_if<std::int64_t>(&b); y) {
        // Exact: a double beyond 2^63 or with a fraction equals no integer.
        if (!(x >= -9.223372036854775808e18 && x < 9.223372036854775808e18) || x != std::trunc(x))
            return false;
        return static_cast<std::int64_t>(x) == *y;
    }
    return x == std::get<double>(b);
}

std::optional<std::variant<std::int64_t, double>> numeric(PropertyList const& value)
{
    if (auto integer = value.integer())
        return std::variant<std::int64_t, double>(*integer);
    if (auto boolean = value.boolean())
        return std::variant<std::int64_t, double>(std::int64_t(*boolean ? 1 : 0));
    if (value.kind() == PropertyList::Kind::real)
        return std::variant<std::int64_t, double>(*value.number());
    return std::nullopt;
}

}

std::optional<std::int64_t> PropertyList::integer() const
{
    if (auto const* value = std::get_if<std::int64_t>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<bool> PropertyList::boolean() const
{
    if (auto const* value = std::get_if<bool>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<Date> PropertyList::date() const
{
    if (auto const* value = std::get_if<Date>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<double> PropertyList::number() const
{
    if (auto const* value = std::get_if<double>(&m_value))
        return *value;
    if (auto const* value = std::get_if<std::int64_t>(&m_value))
        return static_cast<double>(*value);
    if (auto const* value = std::get_if<bool>(&m_value))
        return *value ? 1.0 : 0.0;
    return std::nullopt;
}

PropertyList const* PropertyList::find(std::string_view key) const
{
    auto const* members = dictionary();
    if (!members)
        return nullptr;
    auto found = members->find(key);
    return found == members->end() ? nullptr : &found->second;
}

bool operator==(PropertyList const& a, PropertyList const& b)
{
    auto const x = numeric(a);
    auto const y = numeric(b);
    if (x || y)
        return x && y && sameNumber(*x, *y);
    if (a.kind() != b.kind())
        return false;
    if (auto const* members = a.dictionary()) {
        auto const& others = *b.dictionary();
        if (members->size() != others.size())
            return false;
        for (auto const& [key, value] : *members) {
            auto const* other = b.find(key);
            if (!other || !(value == *other))
                return false;
        }
        return true;
    }
    if (auto const* items = a.array()) {
        auto const& others = *b.array();
        if (items->size() != others.size())
            return false;
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (!((*items)[i] == others[i]))
                return false;
        }
        return true;
    }
    return a.m_value == b.m_value;
}

PropertyList PropertyList::parse(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        throw PropertyListError("The data isn't a property list.");
    if (!nestsWithin(bytes))
        throw PropertyListError("The property list nests too deeply.");
    plist_t root = nullptr;
    auto const length = static_cast<uint32_t>(bytes.size());
    if (plist_is_binary(bytes.data(), length))
        plist_from_bin(bytes.data(), length, &root);
    else
        plist_from_xml(bytes.data(), length, &root);
    if (!root)
        throw PropertyListError("The data isn't a property list.");
    Node owned(root);
    return fromNode(root);
}

std::string PropertyList::serialized(Format format) const
{
    Node root = toNode(*this);
    bool const binary = format == Format::binary;
    char* bytes = nullptr;
    uint32_t length = 0;
    (binary ? plist_to_bin : plist_to_xml)(root.get(), &bytes, &length);
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    (binary ? plist_to_bin_free : plist_to_xml_free)(bytes);
    if (result.empty())
        throw PropertyListError("The value cannot be written to a property list.");
    return result;
}

std::optional<PropertyList> PropertyList::readFile(std::filesystem::path const& path)
{
    auto bytes = platform::readFile(path);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

void PropertyList::writeFile(std::filesystem::path const& path, Format format, FileProtection protection) const
{
    writeAtomically(path, serialized(format), protection);
}

}
