/*
 * Measures how deeply a property list nests without recursion, so that hostile depth costs heap
 * memory and not stack. Bytes starting with the binary signature are walked object by object
 * through the offset table; anything else is scanned for XML array and dict tags. The binary walk
 * first checks the trailer, then goes depth first with its own stack, marking each object's state
 * and keeping the height of finished containers so that shared ones are walked once. Its reads go
 * through bigEndian, which yields nothing outside the bytes, and a structure that can't be
 * followed makes the answer false.
 */
#include "Platform/PropertyListNesting.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavras::platform {

namespace {

// Reads an unsigned number of 1 to 8 bytes, most significant first. The position is checked before
// it is subtracted, so the range test can't wrap even for huge offsets taken from the input.
std::optional<std::uint64_t> bigEndian(std::string_view bytes, std::uint64_t at, std::uint64_t size)
{
    if (size == 0 || size > 8 || at > bytes.size() || size > bytes.size() - at)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::uint64_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// As default-made it stands for a leaf. For a dictionary refCount covers keys and values together,
// all keys first: three entries make six references.
struct Container {
    bool isContainer = false;
    bool isDictionary = false;
    std::uint64_t refsAt = 0;
    std::uint64_t refCount = 0;
};

// Walks the object graph of one binary list. m_state and m_height are indexed by object number and
// sized in within(), which must set the table fields before containerAt or isKeyText use them.
class BinaryWalk {
public:
    explicit BinaryWalk(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool within(std::size_t limit)
    {
        // Eight bytes of signature and 32 of trailer; less would make the subtraction below wrap.
        if (m_bytes.size() < 8 + 32)
            return false;
        auto const trailer = m_bytes.size() - 32;
        auto offsetSize = bigEndian(m_bytes, trailer + 6, 1);
        auto refSize = bigEndian(m_bytes, trailer + 7, 1);
        auto count = bigEndian(m_bytes, trailer + 8, 8);
        auto top = bigEndian(m_bytes, trailer + 16, 8);
        auto table = bigEndian(m_bytes, trailer + 24, 8);
        if (!offsetSize || !refSize || !count || !top || !table || *offsetSize == 0 || *offsetSize > 8 || *refSize == 0 || *refSize > 8)
            return false;
        // Dividing avoids the overflow that count times offset size could cause. It also ties
        // count to the input's size, which bounds the two vectors allocated below. The sizes were
        // found nonzero just before.
        if (*count == 0 || *top >= *count || *table > trailer || *count > (trailer - *table) / *offsetSize)
            return false;
        m_offsetSize = *offsetSize;
        m_refSize = *refSize;
        m_table = *table;
        m_state.assign(static_cast<std::size_t>(*count), unvisited);
        m_height.assign(static_cast<std::size_t>(*count), 0);

        // Height counts the container itself, so it starts at 1 and grows to one more than its
        // tallest child.
        struct Frame {
            std::uint64_t object;
            Container container;
            std::uint64_t next = 0;
            std::size_t height = 1;
        };
        std::vector<Frame> stack;
        // Marks an object on its first visit. A leaf is done at once; a container is pushed, and
        // the stack's size is then its depth. False means an unreadable object or too much depth.
        auto enter = [&](std::uint64_t object) -> bool {
            auto container = containerAt(object);
            if (!container)
                return false;
            if (!container->isContainer) {
                m_state[object] = done;
                return true;
            }
            m_state[object] = inProgress;
            stack.push_back({ object, *container });
            return stack.size() <= limit;
        };
        if (!enter(*top))
            return false;
        if (stack.empty())
            return true;
        while (!stack.empty()) {
            // This reference dangles once enter() pushes another frame, so next is advanced before
            // that call and frame isn't used after it.
            auto& frame = stack.back();
            // All children are seen: the height is stored for later references and passed up to
            // the parent.
            if (frame.next == frame.container.refCount) {
                m_state[frame.object] = done;
                m_height[frame.object] = frame.height;
                auto const finished = frame.height;
                stack.pop_back();
                if (!stack.empty() && finished + 1 > stack.back().height)
                    stack.back().height = finished + 1;
                continue;
            }
            bool const isKey = frame.container.isDictionary && frame.next < frame.container.refCount / 2;
            auto child = bigEndian(m_bytes, frame.container.refsAt + frame.next * m_refSize, m_refSize);
            ++frame.next;
            if (!child || *child >= m_state.size())
                return false;
            // Tested at every reference, even to a finished object, because the same object may be
            // a value in one place and a key in another.
            if (isKey && !isKeyText(*child))
                return false;
            switch (m_state[*child]) {
            case inProgress: return false; // a list that contains itself
            // A finished child isn't walked again; its stored height is added to the current
            // depth. With a limit of 512, 510 open containers and a child of height 3 make 513,
            // which is refused.
            case done:
                // Leaves are done at once with no height.
                if (stack.size() + m_height[*child] > limit)
                    return false;
                if (m_height[*child] + 1 > frame.height)
                    frame.height = m_height[*child] + 1;
                break;
            case unvisited:
                if (!enter(*child))
                    return false;
                break;
            }
        }
        return true;
    }

private:
    enum State : unsigned char { unvisited, inProgress, done };

    // A text with no zero character: the library asserts (and so aborts)
    // when a dictionary key is anything else.
    bool isKeyText(std::uint64_t object) const
    {
        auto offset = bigEndian(m_bytes, m_table + object * m_offsetSize, m_offsetSize);
        auto marker = offset ? bigEndian(m_bytes, *offset, 1) : std::nullopt;
        if (!marker || ((*marker >> 4) != 0x5 && (*marker >> 4) != 0x6))
            return false;
        // Marker 0x5 holds one byte for each character, 0x6 two.
        std::uint64_t const unit = (*marker >> 4) == 0x6 ? 2 : 1;
        std::uint64_t length = *marker & 0xF;
        std::uint64_t at = *offset + 1;
        // A low half of 0xF means the length follows as an integer object. The bytes 5F 10 14 give
        // a size of one byte and a length of 20, with the text starting three bytes after the
        // marker.
        if (length == 0xF) {
            auto sizeMarker = bigEndian(m_bytes, at, 1);
            if (!sizeMarker || (*sizeMarker >> 4) != 0x1 || (*sizeMarker & 0xF) > 3)
                return false;
            auto const size = std::uint64_t(1) << (*sizeMarker & 0xF);
            auto extended = bigEndian(m_bytes, at + 1, size);
            if (!extended)
                return false;
            length = *extended;
            at += 1 + size;
        }
        if (at > m_bytes.size() || length > (m_bytes.size() - at) / unit)
            return false;
        for (std::uint64_t i = 0; i < length; ++i) {
            // A two-byte character is zero only when both bytes are, so 00 41 passes.
            if (bigEndian(m_bytes, at + i * unit, unit) == std::uint64_t(0))
                return false;
        }
        return true;
    }

    // Gives nothing when the object can't be read, an empty Container for a leaf, and the place
    // and number of references for the types 0xA, 0xC and 0xD. A leaf's contents aren't examined.
    std::optional<Container> containerAt(std::uint64_t object)
    {
        auto offset = bigEndian(m_bytes, m_table + object * m_offsetSize, m_offsetSize);
        if (!offset)
            return std::nullopt;
        auto marker = bigEndian(m_bytes, *offset, 1);
        if (!marker)
            return std::nullopt;
        auto const type = *marker >> 4;
        if (type != 0xA && type != 0xC && type != 0xD)
            return Container {};
        std::uint64_t count = *marker & 0xF;
        std::uint64_t refsAt = *offset + 1;
        if (count == 0xF) {
            auto sizeMarker = bigEndian(m_bytes, refsAt, 1);
            if (!sizeMarker || (*sizeMarker >> 4) != 0x1 || (*sizeMarker & 0xF) > 3)
                return std::nullopt;
            auto const size = std::uint64_t(1) << (*sizeMarker & 0xF);
            auto extended = bigEndian(m_bytes, refsAt + 1, size);
            if (!extended)
                return std::nullopt;
            count = *extended;
            refsAt += 1 + size;
        }
        if (type == 0xD) {
            // Bounded before doubling, so that the multiplication can't wrap.
            if (count > m_bytes.size())
                return std::nullopt;
            count *= 2;
        }
        // The whole run of references must lie inside the bytes; dividing again avoids overflow.
        if (refsAt > m_bytes.size() || count > (m_bytes.size() - refsAt) / m_refSize)
            return std::nullopt;
        return Container { true, type == 0xD, refsAt, count };
    }

    std::string_view m_bytes;
    std::uint64_t m_offsetSize = 0;
    std::uint64_t m_refSize = 0;
    std::uint64_t m_table = 0;
    std::vector<State> m_state;
    std::vector<std::size_t> m_height;
};

// The name must be followed by a delimiter, so that "<arrays>" doesn't count as "<array". The
// position must not exceed the size, or compare throws.
bool startsTag(std::string_view bytes, std::size_t at, std::string_view name)
{
    if (bytes.compare(at, name.size(), name) != 0)
        return false;
    auto const after = at + name.size();
    if (after >= bytes.size())
        return false;
    char const c = bytes[after];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Closing tags inside comments and character data are not counted, so that
// they cannot hide an opening one; opening tags are counted everywhere.
bool xmlWithin(std::string_view bytes, std::size_t limit)
{
    std::size_t depth = 0;
    // End of the current comment or character data; positions before it are quiet.
    std::size_t quietUntil = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '<')
            continue;
        // Inside a quiet stretch no other can begin: a "<!--" within character data is plain text.
        if (at >= quietUntil) {
            std::string_view ending;
            if (bytes.compare(at, 4, "<!--") == 0)
                ending = "-->";
            else if (bytes.compare(at, 9, "<![CDATA[") == 0)
                ending = "]]>";
            if (!ending.empty()) {
                auto const end = bytes.find(ending, at);
                // Without an ending the stretch runs to the end, and no later closing tag lowers
                // the depth.
                quietUntil = end == std::string_view::npos ? bytes.size() : end + ending.size();
            }
        }
        bool const quiet = at < quietUntil;
        if (startsTag(bytes, at, "<array") || startsTag(bytes, at, "<dict")) {
            auto const close = bytes.find('>', at);
            // An empty element such as <array/> is held to the limit where it stands, but has no
            // closing tag and so leaves depth as it was.
            bool const empty = close != std::string_view::npos && close > at && bytes[close - 1] == '/';
            if (depth + 1 > limit)
                return false;
            if (!empty)
                ++depth;
        } else if (!quiet && (startsTag(bytes, at, "</array") || startsTag(bytes, at, "</dict"))) {
            // A stray closing tag must not wrap the unsigned depth.
            if (depth > 0)
                --depth;
        }
    }
    return true;
}

}

bool nestsWithin(std::string_view bytes, std::size_t limit)
{
    if (bytes.starts_with("bplist00"))
        return BinaryWalk(bytes).within(limit);
    return xmlWithin(bytes, limit);
}

}
