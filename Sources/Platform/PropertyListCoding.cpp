/*
 * Builds one property list value from a stream of openings, keys, values and closings, and
 * converts text between UTF-16 units and UTF-8. Builder keeps a stack of open containers: a closed
 * one is moved out of its frame and added to the container below it, or becomes the root when the
 * stack is empty. take() hands the root out once nothing is open. The refusal functions at the top
 * throw, so code after a call to one runs only for input that passed the check.
 */
#include "Platform/PropertyListCoding.hpp"

namespace tavras::platform::propertylistcoding {

void notAPropertyList()
{
    throw PropertyListError("The data isn't a property list.");
}

void damaged()
{
    throw PropertyListError("The property list is damaged.");
}

void textNotUTF8()
{
    throw PropertyListError("The property list holds text that is not UTF-8.");
}

void writtenTooDeep()
{
    throw PropertyListError("The property list nests too deeply.");
}

void beyondLimits()
{
    throw PropertyListBeyondLimits("The property list holds a value that cannot be kept exactly.");
}

namespace {

// Surrogates aren't refused here, which is how appendUTF16 gets its three-byte form for a lone
// one. Example: 0x20AC becomes E2 82 AC.
void appendCodePoint(std::string& text, std::uint32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}

void Builder::open(bool isDictionary)
{
    // A root that is already complete leaves no place for a second top-level container.
    if (m_frames.empty() && m_root)
        notAPropertyList();
    // Checked before the push, so there are at most maximumPropertyListNesting frames.
    if (m_frames.size() >= maximumPropertyListNesting)
        throw PropertyListBeyondLimits("The property list nests too deeply.");
    m_frames.emplace_back();
    m_frames.back().isDictionary = isDictionary;
}

void Builder::openArray()
{
    open(false);
}

void Builder::openDictionary()
{
    open(true);
}

void Builder::setKey(std::string key)
{
    // Needs an open container, since back() on an empty stack is undefined.
    auto& frame = m_frames.back();
    frame.key = std::move(key);
    frame.hasKey = true;
}

void Builder::add(PropertyList value)
{
    if (m_frames.empty()) {
        if (m_root)
            notAPropertyList();
        m_root = std::move(value);
        return;
    }
    auto& frame = m_frames.back();
    if (!frame.isDictionary) {
        frame.array.push_back(std::move(value));
        return;
    }
    if (!frame.hasKey)
        notAPropertyList();
    // A repeated key replaces the earlier value.
    frame.dictionary.insert_or_assign(std::move(frame.key), std::move(value));
    frame.key.clear();
    frame.hasKey = false;
}

void Builder::close(Closing closing)
{
    // The frame leaves the stack before add() runs, so that the value lands in the enclosing
    // container and not in itself.
    auto frame = std::move(m_frames.back());
    m_frames.pop_back();
    if (frame.isDictionary) {
        // A key was set but no value followed it.
        if (frame.hasKey)
            notAPropertyList();
        // A dictionary holding only CF$UID = 5 becomes UID 5. With a second entry, a value of
        // another kind or a number outside 32 unsigned bits it stays a dictionary.
        if (closing == Closing::archiveReference && frame.dictionary.size() == 1) {
            auto const* value = frame.dictionary.begin()->first == "CF$UID" ? &frame.dictionary.begin()->second : nullptr;
            auto const number = value && value->kind() == PropertyList::Kind::integer ? value->integer() : std::nullopt;
            if (number && *number >= 0 && *number <= 0xFFFF'FFFF) {
                add(PropertyList::UID { static_cast<std::uint64_t>(*number) });
                return;
            }
        }
        add(std::move(frame.dictionary));
    } else {
        add(std::move(frame.array));
    }
}

PropertyList Builder::take()
{
    if (!finished())
        notAPropertyList();
    // The tree is moved out, so take it once.
    return std::move(*m_root);
}

void appendUTF16(std::string& text, std::u16string_view units)
{
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t const unit = units[i];
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A unit without its partner
        // falls to the other branch.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            appendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else {
            appendCodePoint(text, unit);
        }
    }
}

std::optional<std::u16string> utf16Units(std::string_view text)
{
    std::u16string units;
    // Enough for any text, as UTF-8 has at least one byte for each UTF-16 unit.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto const byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at])); };
        std::uint32_t const lead = byte(i);
        std::size_t length = 0;
        std::uint32_t c = 0;
        // The smallest code point that needs this length. E0 80 80 decodes to 0, below 0x800, and
        // is refused as overlong.
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // Compared with the bytes left, so that i + k below stays inside the text.
        if (length > text.size() - i)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF)
            return std::nullopt;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
        i += length;
    }
    return units;
}

}
