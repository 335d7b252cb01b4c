#pragma once

// What the property-list formats share: the tree builder that holds the one
// nesting rule, the messages of refusal, and UTF-16 text. For .cpp files of
// Platform only.
#include "Platform/PropertyList.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform::propertylistcoding {

[[noreturn]] void notAPropertyList();
[[noreturn]] void damaged();
[[noreturn]] void beyondLimits();
// Written text must be UTF-8: the system's readers take nothing else.
[[noreturn]] void textNotUTF8();
// A value nested deeper than maximumPropertyListNesting, refused by the writers.
[[noreturn]] void writtenTooDeep();

// Builds a value from the outside in without recursion; refuses arrays and
// dictionaries nested deeper than maximumPropertyListNesting.
class Builder {
public:
    void openArray();
    void openDictionary();
    // The key under which the next value goes into the open dictionary.
    void setKey(std::string key);
    bool hasKey() const { return !m_frames.empty() && m_frames.back().hasKey; }
    bool inDictionary() const { return !m_frames.empty() && m_frames.back().isDictionary; }
    bool inArray() const { return !m_frames.empty() && !m_frames.back().isDictionary; }
    void add(PropertyList value);
    // XML keeps a keyed archive's reference as a dictionary of one
    // integer under "CF$UID"; read so, it becomes the reference again.
    enum class Closing { plain, archiveReference };
    void close(Closing closing = Closing::plain);
    bool finished() const { return m_frames.empty() && m_root.has_value(); }
    PropertyList take();

private:
    struct Frame {
        bool isDictionary = false;
        bool hasKey = false;
        std::string key;
        PropertyList::Array array;
        PropertyList::Dictionary dictionary;
    };
    void open(bool isDictionary);

    std::vector<Frame> m_frames;
    std::optional<PropertyList> m_root;
};

// UTF-16 code units as UTF-8. A lone surrogate is kept as its own
// three-byte sequence, so the text goes back to the same units.
void appendUTF16(std::string& text, std::u16string_view units);
// The units of UTF-8 text (lone surrogates as appendUTF16 keeps them);
// nothing for bytes that are no such text.
std::optional<std::u16string> utf16Units(std::string_view text);

}
