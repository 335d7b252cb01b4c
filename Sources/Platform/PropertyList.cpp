/*
 * Implements the property-list value: typed access, equality, and the choice of coder for reading
 * and writing. The accessors look at the variant and give nothing for a kind that doesn't fit.
 * Equality brings numbers to a common form first and walks containers by recursion. parse picks a
 * reader from the leading bytes, and the file functions wrap parse and serialized, leaving the
 * formats themselves to the coders.
 */
#include "Platform/PropertyList.hpp"

#include "Platform/PropertyListBinary.hpp"
#include "Platform/PropertyListCoding.hpp"
#include "Platform/PropertyListOpenStep.hpp"
#include "Platform/PropertyListXML.hpp"

#include <cmath>

namespace tavras::platform {

namespace {

// A number object's value: a 64-bit integer either way, or a double.
struct Number {
    // form says which of the three values counts. The others stay 0, which lets two integers be
    // compared field by field.
    enum class Form { signedInteger, unsignedInteger, real } form = Form::signedInteger;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double real = 0;
};

// Exact: a double with a fraction, or beyond the integers' range, equals
// no integer.
bool sameNumber(Number const& a, Number const& b)
{
    using Form = Number::Form;
    if (a.form == Form::real && b.form == Form::real)
        return a.real == b.real;
    // Unsigned holds just what lies above 2^63 - 1, so a signed and an unsigned form can't be the
    // same integer.
    if (a.form != Form::real && b.form != Form::real)
        return a.form == b.form && a.signedValue == b.signedValue && a.unsignedValue == b.unsignedValue;
    auto const& real = a.form == Form::real ? a : b;
    auto const& integer = a.form == Form::real ? b : a;
    // The double is converted to an integer, not the reverse: 2^53 + 1 as a double rounds to 2^53
    // and would wrongly equal it. 3.0 matches 3, 1.5 stops at the trunc test, and so does NaN,
    // which differs from itself.
    double const x = real.real;
    if (x != std::trunc(x))
        return false;
    // The range is tested before the cast, as casting a double outside the integer's range is
    // undefined. The upper bounds 2^63 and 2^64 are excluded because they are one past the largest
    // value; infinities fail here too.
    if (integer.form == Form::signedInteger)
        return x >= -9.223372036854775808e18 && x < 9.223372036854775808e18 && static_cast<std::int64_t>(x) == integer.signedValue;
    return x >= 9.223372036854775808e18 && x < 1.8446744073709551616e19 && static_cast<std::uint64_t>(x) == integer.unsignedValue;
}

}

PropertyList::Kind PropertyList::kind() const
{
    // Indexed by the variant's alternative, so the order must follow Value in the header. The last
    // entry maps Unsigned to integer. The assertion catches a missing entry but not a swapped one.
    static constexpr Kind kinds[] = { Kind::dictionary, Kind::array, Kind::string, Kind::integer, Kind::real, Kind::boolean, Kind::date, Kind::data, Kind::uid, Kind::integer };
    static_assert(std::size(kinds) == std::variant_size_v<decltype(m_value)>);
    return kinds[m_value.index()];
}

std::optional<std::int64_t> PropertyList::integer() const
{
    if (auto const* value = std::get_if<std::int64_t>(&m_value))
        return *value;
    return std::nullopt;
}

// Covers both integer alternatives: 5 is stored signed and is given here as well as by integer(),
// 2^63 is given here alone, and -1 gives nothing.
std::optional<std::uint64_t> PropertyList::unsignedInteger() const
{
    if (auto const* value = std::get_if<std::int64_t>(&m_value); value && *value >= 0)
        return static_cast<std::uint64_t>(*value);
    if (auto const* value = std::get_if<Unsigned>(&m_value))
        return value->value;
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

// Integers beyond 2^53 in size may be rounded to the nearest double, so exact uses need integer()
// or unsignedInteger().
std::optional<double> PropertyList::number() const
{
    if (auto const* value = std::get_if<double>(&m_value))
        return *value;
    if (auto const* value = std::get_if<std::int64_t>(&m_value))
        return static_cast<double>(*value);
    if (auto const* value = std::get_if<Unsigned>(&m_value))
        return static_cast<double>(value->value);
    if (auto const* value = std::get_if<bool>(&m_value))
        return *value ? 1.0 : 0.0;
    return std::nullopt;
}

// The result points into this dictionary and is valid as long as that member stays in it.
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
    auto numeric = [](PropertyList const& value) -> std::optional<Number> {
        using Form = Number::Form;
        if (auto const* integer = std::get_if<std::int64_t>(&value.m_value))
            return Number { Form::signedInteger, *integer, 0, 0 };
        if (auto const* integer = std::get_if<PropertyList::Unsigned>(&value.m_value))
            return Number { Form::unsignedInteger, 0, integer->value, 0 };
        if (auto const* boolean = std::get_if<bool>(&value.m_value))
            return Number { Form::signedInteger, *boolean ? 1 : 0, 0, 0 };
        if (auto const* real = std::get_if<double>(&value.m_value))
            return Number { Form::real, 0, 0, *real };
        return std::nullopt;
    };
    // Numbers come before the comparison of kinds, which would tell true, 1 and 1.0 apart. If one
    // side alone is a number, the two differ.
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
        // With equal sizes and unique keys, finding each key of one side in the other shows that
        // the key sets match.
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

// OpenStep text is the fallback for bytes that neither test recognizes, so its reader also meets
// input that is no property list at all.
PropertyList PropertyList::parse(std::string_view bytes)
{
    if (bytes.empty())
        propertylistcoding::notAPropertyList();
    if (PropertyListBinary::isBinary(bytes))
        return PropertyListBinary::read(bytes);
    if (PropertyListXML::isXML(bytes))
        return PropertyListXML::read(bytes);
    return PropertyListOpenStep::read(bytes);
}

std::string PropertyList::serialized(Format format) const
{
    return format == Format::binary ? PropertyListBinary::written(*this) : PropertyListXML::written(*this);
}

std::optional<PropertyList> PropertyList::readFile(std::filesystem::path const& path)
{
    // The qualification is needed: inside the class, the member readFile hides the free function.
    auto bytes = platform::readFile(path);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

void PropertyList::writeFile(std::filesystem::path const& path, Format format, FileProtection protection) const
{
    // The value is serialized before writeAtomically is entered, so one that the format can't hold
    // throws while the existing file is still untouched.
    writeAtomically(path, serialized(format), protection);
}

}
