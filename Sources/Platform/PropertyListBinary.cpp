/*
 * Reads and writes the binary property-list format, a header followed by objects, a table of their
 * offsets and a trailer. Reader starts from the trailer, checks its numbers against the size of
 * the input, then walks the objects from the top one with its own stack and feeds a Builder.
 * Writer first numbers the objects and collects their references, since the width of a reference
 * depends on the final count, and then writes objects, table and trailer. Both gather state in
 * their members, so a fresh instance serves each call.
 */
#include "Platform/PropertyListBinary.hpp"

#include "Platform/PropertyListCoding.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace tavras::platform::PropertyListBinary {

namespace {

using namespace propertylistcoding;

constexpr std::size_t trailerSize = 32;
constexpr std::uint64_t int64Maximum = 9'223'372'036'854'775'807u;

// Reads one list from bytes it doesn't own; the view must outlive the reader. Offsets, counts and
// references come from the input and are checked before use, with damaged() or beyondLimits()
// ending the read.
class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    PropertyList read()
    {
        if (m_bytes.size() < 8 + 1 + trailerSize)
            damaged();
        m_end = m_bytes.size() - trailerSize;
        // The trailer's first six bytes are skipped. Then come the two widths, one byte each, and
        // the object count, the top object and the table's position, eight bytes each.
        m_offsetSize = number(m_end + 6, 1);
        m_refSize = number(m_end + 7, 1);
        m_count = number(m_end + 8, 8);
        auto const top = number(m_end + 16, 8);
        m_table = number(m_end + 24, 8);
        if (m_offsetSize == 0 || m_offsetSize > 8 || m_refSize == 0 || m_refSize > 8)
            damaged();
        // Dividing the room by the offset size avoids the overflow that m_count * m_offsetSize
        // could have. It also bounds m_count by the input's size before m_opened is allocated, and
        // keeps later table lookups inside the input.
        if (m_count == 0 || top >= m_count || m_table < 8 || m_table > m_end || m_count > (m_end - m_table) / m_offsetSize)
            damaged();
        m_opened.assign(static_cast<std::size_t>(m_count), false);
        // Each value of a list that shares none of its arrays or
        // dictionaries costs at least one byte of reference; more values
        // than bytes means shared parts repeated without end.
        m_budget = m_bytes.size();

        visit(top);
        // An explicit stack replaces recursion, so depth in the input doesn't use up the call
        // stack. A pass either closes a finished container or handles one child.
        while (!m_frames.empty()) {
            auto& frame = m_frames.back();
            if (frame.next == frame.count) {
                // The mark is cleared on closing, so two siblings may share one array; just a
                // container inside itself is refused.
                m_opened[frame.object] = false;
                m_frames.pop_back();
                m_builder.close();
                continue;
            }
            // next advances before visit, which may push a frame and move the vector's storage.
            // frame must not be used after visit returns.
            auto const i = frame.next++;
            if (frame.isDictionary) {
                m_builder.setKey(textAt(objectAt(ref(frame.refsAt, i))));
                // A dictionary stores its key references first and its value references after
                // them: with 3 members, member 1 has its key at reference 1 and its value at
                // reference 4.
                visit(ref(frame.refsAt, frame.count + i));
            } else {
                visit(ref(frame.refsAt, i));
            }
        }
        return m_builder.take();
    }

private:
    // A container being read: where its references start, how many members it has and which comes
    // next. For a dictionary, count is the number of pairs, not of references.
    struct Frame {
        std::uint64_t object = 0;
        std::uint64_t refsAt = 0;
        std::uint64_t count = 0;
        std::uint64_t next = 0;
        bool isDictionary = false;
    };

    // Reads a big-endian number of up to 8 bytes: 01 02 gives 258. The bounds test subtracts
    // instead of adding at and size, whose sum could wrap.
    std::uint64_t number(std::uint64_t at, std::uint64_t size) const
    {
        if (at > m_bytes.size() || size > m_bytes.size() - at)
            damaged();
        std::uint64_t value = 0;
        for (std::uint64_t i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[at + i]);
        return value;
    }

    unsigned byte(std::uint64_t at) const { return static_cast<unsigned>(number(at, 1)); }

    // Gives the i-th object number of a container. lengthAt has already checked that the
    // references fit; the test here makes the number usable as an index into m_opened and the
    // offset table.
    std::uint64_t ref(std::uint64_t refsAt, std::uint64_t i) const
    {
        auto const object = number(refsAt + i * m_refSize, m_refSize);
        if (object >= m_count)
            damaged();
        return object;
    }

    // Where an object starts: after the header, before the trailer.
    std::uint64_t objectAt(std::uint64_t object) const
    {
        auto const at = number(m_table + object * m_offsetSize, m_offsetSize);
        if (at < 8 || at >= m_end)
            damaged();
        return at;
    }

    // The length of a data, text or container object and where its contents
    // begin: the marker's low nibble, or an integer object after it.
    std::pair<std::uint64_t, std::uint64_t> lengthAt(std::uint64_t at, std::uint64_t unit) const
    {
        // Bytes 5F 10 14 show the long form: nibble F sends us to the integer marker 10, one byte
        // wide, whose value 14 hex is length 20, and the contents begin at + 3.
        std::uint64_t length = byte(at) & 0xF;
        std::uint64_t contents = at + 1;
        if (length == 0xF) {
            auto const marker = byte(contents);
            if ((marker >> 4) != 0x1 || (marker & 0xF) > 3)
                damaged();
            auto const size = std::uint64_t(1) << (marker & 0xF);
            length = number(contents + 1, size);
            contents += 1 + size;
        }
        // length counts elements of unit bytes each, so the room is divided by unit rather than
        // length multiplied, which could overflow.
        if (contents > m_end || length > (m_end - contents) / unit)
            damaged();
        return { length, contents };
    }

    void spend()
    {
        if (m_budget == 0)
            throw PropertyListBeyondLimits("The property list is too large to read.");
        --m_budget;
    }

    // Adds a leaf to the builder at once, but merely opens a container and pushes its frame; the
    // loop in read visits the members. The caller sets the key beforehand when the parent is a
    // dictionary.
    void visit(std::uint64_t object)
    {
        spend();
        auto const at = objectAt(object);
        auto const marker = byte(at) >> 4;
        if (marker == 0xA || marker == 0xD) {
            if (m_opened[object])
                damaged(); // it contains itself
            bool const isDictionary = marker == 0xD;
            auto const [count, refsAt] = lengthAt(at, isDictionary ? 2 * m_refSize : m_refSize);
            m_opened[object] = true;
            if (isDictionary)
                m_builder.openDictionary();
            else
                m_builder.openArray();
            m_frames.push_back({ object, refsAt, count, 0, isDictionary });
            return;
        }
        if (marker == 0xB || marker == 0xC)
            beyondLimits(); // sets, which no value here keeps
        m_builder.add(leafAt(at));
    }

    // ASCII or UTF-16 text, the only kinds of dictionary key.
    std::string textAt(std::uint64_t at) const
    {
        auto const marker = byte(at) >> 4;
        if (marker == 0x5) {
            auto const [length, contents] = lengthAt(at, 1);
            auto const text = m_bytes.substr(contents, length);
            if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                damaged();
            return std::string(text);
        }
        if (marker != 0x6)
            damaged();
        auto const [length, contents] = lengthAt(at, 2);
        std::u16string units(length, u'\0');
        // The units are big-endian, so they are assembled through number rather than copied,
        // whatever the machine's byte order.
        for (std::uint64_t i = 0; i < length; ++i)
            units[i] = static_cast<char16_t>(number(contents + 2 * i, 2));
        std::string text;
        text.reserve(length);
        appendUTF16(text, units);
        return text;
    }

    // Decodes a value that has no members. The marker's high half picks the type and its low half
    // the size or, for booleans, the value; a combination not handled leaves the switch and ends
    // in damaged().
    PropertyList leafAt(std::uint64_t at) const
    {
        auto const marker = byte(at);
        auto const low = marker & 0xF;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return marker == 0x09;
            break;
        case 0x1: {
            if (low > 4)
                break;
            // One, two and four bytes are unsigned, eight signed.
            auto const size = std::uint64_t(1) << low;
            // Byte FF after marker 10 is 255, while eight bytes of FF after marker 13 are -1,
            // because the cast just changes the sign at full width.
            if (size <= 8)
                return static_cast<std::int64_t>(number(at + 1, size));
            // Sixteen bytes, signed: the form of integers above 2^63 - 1.
            auto const high = number(at + 1, 8);
            auto const lowHalf = number(at + 9, 8);
            // A zero upper half leaves an unsigned value, and PropertyList's constructor picks
            // signed storage if it fits. An upper half of all ones is sign extension and needs the
            // lower half's top bit set. Anything else exceeds 64 bits.
            if (high == 0)
                return lowHalf;
            if (high == ~std::uint64_t(0) && lowHalf > int64Maximum)
                return static_cast<std::int64_t>(lowHalf);
            beyondLimits();
        }
        case 0x2:
            if (low == 2)
                return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(number(at + 1, 4))));
            if (low == 3)
                return std::bit_cast<double>(number(at + 1, 8));
            break;
        case 0x3:
            if (marker == 0x33)
                return Date { std::bit_cast<double>(number(at + 1, 8)) };
            break;
        case 0x4: {
            auto const [length, contents] = lengthAt(at, 1);
            return PropertyList::Data { std::string(m_bytes.substr(contents, length)) };
        }
        case 0x5:
        case 0x6:
            return textAt(at);
        case 0x8:
            // The low half is the width less one, so 0x80 is followed by one byte and 0x87 by
            // eight.
            if (low < 8)
                return PropertyList::UID { number(at + 1, low + 1) };
            break;
        default:
            break;
        }
        damaged();
    }

    std::string_view m_bytes;
    std::uint64_t m_end = 0;
    std::uint64_t m_offsetSize = 0;
    std::uint64_t m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_table = 0;
    std::uint64_t m_budget = 0;
    // One flag per object, set while that container has a frame on the stack.
    std::vector<bool> m_opened;
    std::vector<Frame> m_frames;
    Builder m_builder;
};

// The smallest of 1, 2, 4 or 8 bytes that holds the value: 300 takes 2, 70000 takes 4. Powers of
// two are required because integer markers store the width as an exponent.
std::uint64_t widthOf(std::uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFF'FFFF)
        return 4;
    return 8;
}

void appendBigEndian(std::string& out, std::uint64_t value, std::uint64_t size)
{
    // shift is signed so that it can drop below 0 and end the loop. For 258 in two bytes it is 8,
    // giving 01, then 0, giving 02.
    for (auto shift = static_cast<int>(size * 8) - 8; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Writes one list. The entries hold pointers into the caller's value, which must stay unchanged
// until write returns.
class Writer {
public:
    std::string write(PropertyList const& root)
    {
        // Objects in breadth-first order, each text once.
        m_objects.push_back({ &root, nullptr, 1 });
        // add and addText append to the vector being walked, so the loop goes on until no new
        // objects appear. entry is a copy, and firstRef is set by index, because an append may
        // move the elements.
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            auto const entry = m_objects[i];
            if (!entry.value)
                continue;
            if (auto const* array = entry.value->array()) {
                m_objects[i].firstRef = m_refs.size();
                for (auto const& item : *array)
                    m_refs.push_back(add(item, entry.depth));
            } else if (auto const* dictionary = entry.value->dictionary()) {
                m_objects[i].firstRef = m_refs.size();
                // Two passes put all key references before the value references, the order Reader
                // expects. Children are only numbered here, so one container's references stay
                // together in m_refs.
                for (auto const& [key, item] : *dictionary)
                    m_refs.push_back(addText(key));
                for (auto const& [key, item] : *dictionary)
                    m_refs.push_back(add(item, entry.depth));
            }
        }
        // Sized by the highest object number, not the count: 256 objects still fit one-byte
        // references, 257 need two.
        m_refSize = widthOf(m_objects.size() - 1);

        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        offsets.reserve(m_objects.size());
        for (auto const& entry : m_objects) {
            offsets.push_back(out.size());
            if (entry.value)
                writeValue(out, entry);
            else
                writeText(out, *entry.text);
        }
        auto const table = out.size();
        // Offsets grow as objects are written, so the last is the largest and sets the width for
        // the table.
        auto const offsetSize = widthOf(offsets.back());
        for (auto offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        out.append(6, '\0');
        out += static_cast<char>(offsetSize);
        out += static_cast<char>(m_refSize);
        appendBigEndian(out, m_objects.size(), 8);
        // The top object is number 0, as the root was added first.
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, table, 8);
        return out;
    }

private:
    // Either value or text is set. Texts have no value, which is how the walk knows to pass over
    // them. firstRef matters for containers alone.
    struct Entry {
        PropertyList const* value = nullptr;
        std::string const* text = nullptr;
        std::size_t depth = 0;
        std::size_t firstRef = 0;
    };

    std::uint64_t addText(std::string const& text)
    {
        // The next object number is offered for the text; if the text is already known, the stored
        // number is returned and nothing is added. The map's keys are views of the caller's
        // strings, not copies.
        auto [found, added] = m_texts.try_emplace(text, m_objects.size());
        if (added)
            m_objects.push_back({ nullptr, &text, 0 });
        return found->second;
    }

    std::uint64_t add(PropertyList const& value, std::size_t parentDepth)
    {
        if (auto const* text = value.string())
            return addText(*text);
        bool const container = value.array() || value.dictionary();
        // The root has depth 1, so a container at depth 512 is accepted and one inside it is
        // refused. Leaves don't count as a level.
        if (container && parentDepth >= maximumPropertyListNesting)
            writtenTooDeep();
        m_objects.push_back({ &value, nullptr, parentDepth + (container ? 1 : 0) });
        return m_objects.size() - 1;
    }

    void writeMarker(std::string& out, unsigned type, std::uint64_t length) const
    {
        // 15 itself needs the long form, because nibble F announces a following integer: 14 ASCII
        // characters start with 5E, 15 with 5F 10 0F.
        if (length < 0xF) {
            out += static_cast<char>((type << 4) | length);
            return;
        }
        out += static_cast<char>((type << 4) | 0xF);
        writeInteger(out, length);
    }

    static void writeInteger(std::string& out, std::uint64_t value)
    {
        auto const width = widthOf(value);
        // The low half of the marker is the exponent of the width: 4 bytes give 0x12.
        out += static_cast<char>(0x10 | std::countr_zero(width));
        appendBigEndian(out, value, width);
    }

    void writeText(std::string& out, std::string const& text) const
    {
        bool const ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            writeMarker(out, 0x5, text.size());
            out += text;
            return;
        }
        // One character beyond ASCII puts the whole text into UTF-16, and the length then counts
        // units, not bytes: a lone é becomes 61 00 E9.
        auto const units = utf16Units(text);
        if (!units)
            textNotUTF8();
        writeMarker(out, 0x6, units->size());
        for (char16_t unit : *units)
            appendBigEndian(out, unit, 2);
    }

    void writeValue(std::string& out, Entry const& entry) const
    {
        auto const& value = *entry.value;
        switch (value.kind()) {
        case PropertyList::Kind::array:
        case PropertyList::Kind::dictionary: {
            bool const isDictionary = value.kind() == PropertyList::Kind::dictionary;
            auto const count = isDictionary ? value.dictionary()->size() : value.array()->size();
            writeMarker(out, isDictionary ? 0xD : 0xA, count);
            auto const refs = isDictionary ? 2 * count : count;
            for (std::size_t i = 0; i < refs; ++i)
                appendBigEndian(out, m_refs[entry.firstRef + i], m_refSize);
            return;
        }
        case PropertyList::Kind::integer:
            if (auto const signedValue = value.integer(); signedValue && *signedValue < 0) {
                // Negative numbers take all eight bytes, since shorter integers are read as
                // unsigned.
                out += '\x13';
                appendBigEndian(out, static_cast<std::uint64_t>(*signedValue), 8);
            } else if (auto const unsignedValue = *value.unsignedInteger(); unsignedValue > int64Maximum) {
                // Eight bytes would be read as signed, so a value above 2^63 - 1 goes into sixteen
                // with a zero upper half.
                out += '\x14';
                appendBigEndian(out, 0, 8);
                appendBigEndian(out, unsignedValue, 8);
            } else {
                writeInteger(out, unsignedValue);
            }
            return;
        case PropertyList::Kind::real:
            out += '\x23';
            appendBigEndian(out, std::bit_cast<std::uint64_t>(*value.number()), 8);
            return;
        case PropertyList::Kind::boolean:
            out += *value.boolean() ? '\x09' : '\x08';
            return;
        case PropertyList::Kind::date:
            out += '\x33';
            appendBigEndian(out, std::bit_cast<std::uint64_t>(value.date()->secondsSinceReferenceDate), 8);
            return;
        case PropertyList::Kind::data:
            writeMarker(out, 0x4, value.data()->bytes.size());
            out += value.data()->bytes;
            return;
        case PropertyList::Kind::uid: {
            auto const uid = value.uid()->value;
            auto const width = widthOf(uid);
            out += static_cast<char>(0x80 | (width - 1));
            appendBigEndian(out, uid, width);
            return;
        }
        // Texts inside containers are entered through addText, so a string gets here only as the
        // root.
        case PropertyList::Kind::string:
            break;
        }
        writeText(out, *value.string());
    }

    std::vector<Entry> m_objects;
    std::vector<std::uint64_t> m_refs;
    std::unordered_map<std::string_view, std::uint64_t> m_texts;
    std::uint64_t m_refSize = 1;
};

}

// Tests the prefix alone; input too short to hold a trailer passes here and is refused by Reader.
bool isBinary(std::string_view bytes)
{
    // The version's last digit is not checked, as the system reads them.
    return bytes.starts_with("bplist0");
}

PropertyList read(std::string_view bytes)
{
    return Reader(bytes).read();
}

std::string written(PropertyList const& value)
{
    return Writer().write(value);
}

}
