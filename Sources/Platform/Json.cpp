/*
 * Parses JSON text into a tree, reads typed values out of it with errors that name their place,
 * and writes a tree back as text. parseJson bounds the nesting before it builds the tree. A
 * Decoder points at one node and hands out child Decoders that point back at their parent, so the
 * tree, the ancestors and the key texts passed in must outlive a child. Failed reads throw
 * DecodingError, while values that JSON cannot hold throw EncodingError from writeValue.
 */
#include "Platform/Json.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>

namespace tavras::platform {

namespace {

// Supplies the "but found" half of a mismatch message. The three number kinds share one name
// because JSON itself has a single number type.
std::string_view jsonTypeName(Json const& j)
{
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "something else";
    }
}

}

DecodingError::DecodingError(DecodingErrorKind kind, std::string codingPath, std::string const& description)
    : std::runtime_error(description)
    , m_kind(kind)
    , m_codingPath(std::move(codingPath))
{
}

// Built on demand from the parent links, so a read needs to store no path of its own.
std::string Decoder::codingPath() const
{
    std::vector<Decoder const*> chain;
    // The root has no parent and adds nothing, so its own path is empty. The walk meets the leaf
    // first, hence the reverse loop below.
    for (auto const* d = this; d && d->m_parent; d = d->m_parent)
        chain.push_back(d);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->m_isIndex) {
            path += "[" + std::to_string((*it)->m_index) + "]";
        } else {
            // A dot goes only before a key that follows something: key a, index 0, key b gives
            // "a[0].b".
            if (!path.empty())
                path += ".";
            path += (*it)->m_key;
        }
    }
    return path;
}

bool Decoder::contains(std::string_view key) const
{
    return m_value->is_object() && m_value->find(key) != m_value->end();
}

// A value that is not an object answers false here instead of throwing, which is why optional and
// tolerant call requireObject first.
bool Decoder::hasValue(std::string_view key) const
{
    if (!m_value->is_object())
        return false;
    auto it = m_value->find(key);
    return it != m_value->end() && !it->is_null();
}

// The order of the list is the priority, and a null entry is passed over: with a null under "a"
// and 1 under "b", the keys a, b give b. The result is a view of the caller's text, not a copy.
std::optional<std::string_view> Decoder::firstPresent(std::initializer_list<std::string_view> keys) const
{
    for (auto key : keys) {
        if (hasValue(key))
            return key;
    }
    return std::nullopt;
}

// The child keeps the address of this Decoder and a view of the key, so both must still exist when
// the child builds its path.
Decoder Decoder::at(std::string_view key) const
{
    if (!m_value->is_object())
        typeMismatch("an object");
    auto it = m_value->find(key);
    if (it == m_value->end())
        fail(DecodingErrorKind::keyNotFound, "No value associated with key \"" + std::string(key) + "\"");
    return Decoder(*it, this, key, 0, false);
}

// The elements all point at this Decoder as their parent, so the vector must not outlive it.
std::vector<Decoder> Decoder::elements() const
{
    if (!m_value->is_array())
        typeMismatch("an array");
    std::vector<Decoder> result;
    result.reserve(m_value->size());
    for (std::size_t i = 0; i < m_value->size(); ++i)
        result.push_back(Decoder((*m_value)[i], this, {}, i, true));
    return result;
}

std::vector<std::pair<std::string, Decoder>> Decoder::members() const
{
    if (!m_value->is_object())
        typeMismatch("an object");
    std::vector<std::pair<std::string, Decoder>> result;
    result.reserve(m_value->size());
    // Each Decoder views the key inside the tree, not the string copied into the pair, so the view
    // stays valid when the pairs are moved.
    for (auto it = m_value->begin(); it != m_value->end(); ++it)
        result.emplace_back(it.key(), Decoder(it.value(), this, it.key(), 0, false));
    return result;
}

void Decoder::fail(DecodingErrorKind kind, std::string const& description) const
{
    throw DecodingError(kind, codingPath(), description);
}

// The path goes into the message as well as into the exception that fail throws. At the root it is
// empty and the " at " part is dropped.
void Decoder::typeMismatch(std::string_view expected) const
{
    auto path = codingPath();
    std::string description = "Expected " + std::string(expected) + " but found " + std::string(jsonTypeName(*m_value));
    if (!path.empty())
        description += " at " + path;
    fail(DecodingErrorKind::typeMismatch, description);
}

// Only true and false are read; the numbers 0 and 1 are a mismatch.
bool Coding<bool>::decode(Decoder const& d)
{
    if (!d.json().is_boolean())
        d.typeMismatch("Bool");
    return d.json().get<bool>();
}

std::string Coding<std::string>::decode(Decoder const& d)
{
    if (!d.json().is_string())
        d.typeMismatch("String");
    return d.json().get<std::string>();
}

namespace detail {

// Also reached for a number with a fraction: 1.5 read as a 32-bit signed integer is reported as
// not fitting in Int32.
void integerOutOfRange(Decoder const& d, std::string_view type)
{
    auto path = d.codingPath();
    d.fail(DecodingErrorKind::dataCorrupted, "Number " + d.json().dump() + " does not fit in " + std::string(type) + (path.empty() ? "" : " at " + path));
}

std::string_view integerTypeName(bool isSigned, std::size_t bytes)
{
    switch (bytes) {
    case 1:
        return isSigned ? "Int8" : "UInt8";
    case 2:
        return isSigned ? "Int16" : "UInt16";
    case 4:
        return isSigned ? "Int32" : "UInt32";
    // Takes the 8-byte types, where the signed one is called plain Int.
    default:
        return isSigned ? "Int" : "UInt64";
    }
}

}

// A text of "34.0" becomes "34", while "0.5" is left alone. The shortened text parses back as an
// integer node, which the floating-point coder accepts because it asks only for a number.
std::string jsonNumberText(double value)
{
    auto text = swiftDescription(value);
    if (text.size() > 2 && text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

namespace {

void writeString(std::string& out, std::string_view text, WriteOptions const& options)
{
    static constexpr char hex[] = "0123456789abcdef";
    // Text from outside (file names, clipboard text, process names) may be
    // any bytes, and the reader refuses a whole file for one ill-formed
    // sequence: each is written as U+FFFD, so that what is written reads back.
    std::string repaired;
    // The returned view may point into the buffer, so the buffer has to live until the loop below
    // is done.
    text = repairedUTF8(text, repaired);
    out += '"';
    // Unsigned matters: as signed chars, bytes from 0x80 up would be negative, pass the control
    // character test and index hex out of range.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += options.escapeSlashes ? "\\/" : "/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void newline(std::string& out, WriteOptions const& options, int depth)
{
    if (!options.prettyPrinted)
        return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void writeValue(std::string& out, Json const& value, WriteOptions const& options, int depth)
{
    switch (value.type()) {
    case Json::value_t::null:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Json::value_t::number_float: {
        double d = value.get<double>();
        // JSON has no notation for infinity or NaN, so they stop the whole write.
        if (!std::isfinite(d))
            throw EncodingError("Unable to encode a non-finite number");
        out += jsonNumberText(d);
        return;
    }
    case Json::value_t::string:
        writeString(out, value.get_ref<std::string const&>(), options);
        return;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (auto const& element : value) {
            if (!first)
                out += ',';
            first = false;
            newline(out, options, depth + 1);
            writeValue(out, element, options, depth + 1);
        }
        // An empty array stays "[]" even when pretty-printed. Otherwise the closing bracket is
        // indented one level less than the elements.
        if (!value.empty())
            newline(out, options, depth);
        out += ']';
        return;
    }
    case Json::value_t::object: {
        // Pointing into the tree lets the sort and the erase move small records instead of copying
        // subtrees.
        struct Member {
            std::string const* key;
            Json const* value;
            // The key as written when it is not UTF-8 (see writeString).
            std::string repairedKey;
            // An empty repairedKey means that the key was valid as it stood. The view is made anew
            // on each call because sorting moves the string it may point into.
            std::string_view writtenKey() const { return repairedKey.empty() ? std::string_view(*key) : repairedKey; }
        };
        std::vector<Member> members;
        members.reserve(value.size());
        bool anyRepaired = false;
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto& member = members.emplace_back(Member { &it.key(), &it.value(), {} });
            if (!isValidUTF8(it.key())) {
                member.repairedKey = repairedUTF8(it.key());
                anyRepaired = true;
            }
        }
        if (options.sortedKeys) {
            // Compares the keys as they will be written. Stability keeps keys that the repair made
            // equal in their tree order, so the erase below retains the earlier one.
            std::stable_sort(members.begin(), members.end(), [](auto const& a, auto const& b) { return a.writtenKey() < b.writtenKey(); });
        }
        // Keys that differed only in their ill-formed bytes are one key now;
        // the first keeps it, so that the object stays one of unique keys.
        if (anyRepaired) {
            // For instance, an "a" followed by byte 0xFF and an "a" followed by byte 0xFE both
            // become "a" with U+FFFD, and only the first member is written.
            std::set<std::string> seen;
            std::erase_if(members, [&](auto const& member) { return !seen.emplace(member.writtenKey()).second; });
        }
        out += '{';
        bool first = true;
        for (auto const& member : members) {
            if (!first)
                out += ',';
            first = false;
            newline(out, options, depth + 1);
            writeString(out, member.writtenKey(), options);
            out += options.prettyPrinted ? " : " : ":";
            writeValue(out, *member.value, options, depth + 1);
        }
        if (!members.empty())
            newline(out, options, depth);
        out += '}';
        return;
    }
    default:
        throw EncodingError("Unable to encode a binary value");
    }
}

}

std::string writeJson(Json const& value, WriteOptions options)
{
    std::string out;
    writeValue(out, value, options, 0);
    return out;
}

namespace {

// Whether arrays and objects nest deeper than the bound. Strings are
// skipped so that brackets inside them do not count; text that is not JSON
// at all is left to the parser.
bool nestsTooDeep(std::string_view text)
{
    // Counts both kinds of bracket together without checking that they match. With the bound at
    // 512, the 512th open level passes and the 513th returns true.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string. A backslash at
            // the very end only moves the index past the size, which ends the loop.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maximumJsonDepth)
                return true;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not take the unsigned count below zero, where it would
            // wrap to a huge depth.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

}

Json parseJson(std::string_view text)
{
    // Everything that walks the tree afterwards (copies, coders, the
    // writer) recurses, so a deep tree must never get past the parser.
    if (nestsTooDeep(text))
        throw DecodingError(DecodingErrorKind::dataCorrupted, "", "The given data nests arrays and objects more than " + std::to_string(maximumJsonDepth) + " levels deep.");
    try {
        // Empty input and text left over after the first complete value are errors too. The
        // library's exception is replaced so that callers catch one type for malformed text and
        // for failed reads.
        return Json::parse(text.begin(), text.end());
    } catch (Json::exception const&) {
        throw DecodingError(DecodingErrorKind::dataCorrupted, "", "The given data was not valid JSON.");
    }
}

}
