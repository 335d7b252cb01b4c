/*
 * Reads the structure of a HEIF file straight from its boxes, without decoding a pixel: the items
 * it lists, their types and stored sizes, the parts that derived images are made of, and the
 * canvas of grids and overlays. The file is cut into boxes that are views into its bytes, and
 * their fields are read in order by a reader that remembers running out. The item list is built
 * first, because sizes, parts and canvases are then attached to it by item id. The decoder weighs
 * the result against its memory budget before libheif decodes an image.
 */
#include "Platform/HeifItems.hpp"

#include <algorithm>
#include <map>

namespace tavras::platform {

namespace {

    // Big-endian fields read in order; past the end every read gives 0 and
    // the reader is no longer good.
    struct Fields {
        std::string_view bytes;
        std::size_t at = 0;
        bool good = true;

        std::uint64_t read(std::size_t size)
        {
            // `at` never passes the end, so this subtraction can't wrap. A size of 0 reads
            // nothing, gives 0 and leaves the reader good, which `locations` relies on for fields
            // the file leaves out.
            if (bytes.size() - at < size) {
                good = false;
                at = bytes.size();
                return 0;
            }
            std::uint64_t value = 0;
            for (std::size_t i = 0; i < size; ++i)
                value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
            at += size;
            return value;
        }
        std::uint32_t u8() { return static_cast<std::uint32_t>(read(1)); }
        std::uint32_t u16() { return static_cast<std::uint32_t>(read(2)); }
        std::uint32_t u32() { return static_cast<std::uint32_t>(read(4)); }
        std::string_view rest() const { return bytes.substr(at); }
    };

    struct Box {
        std::string_view type;
        std::string_view body;
    };

    // The boxes one after another in `bytes`, up to the first that does not fit.
    std::vector<Box> boxesIn(std::string_view bytes)
    {
        std::vector<Box> boxes;
        std::size_t at = 0;
        while (bytes.size() - at >= 8) {
            Fields fields { bytes.substr(at) };
            std::uint64_t size = fields.u32();
            auto const type = bytes.substr(at + 4, 4);
            fields.read(4);
            // A size of 1 means the real size follows in 8 bytes, and 0 means the box runs to the
            // end. With 1 and then 24, the header takes 16 bytes and the body 8.
            if (size == 1)
                size = fields.read(8);
            else if (size == 0)
                size = bytes.size() - at;
            // A size smaller than its own header is refused too, so `at` moves on by at least 8
            // bytes each round and the loop ends.
            if (!fields.good || size < fields.at || size > bytes.size() - at)
                break;
            boxes.push_back({ type, bytes.substr(at + fields.at, static_cast<std::size_t>(size) - fields.at) });
            at += static_cast<std::size_t>(size);
        }
        return boxes;
    }

    std::optional<std::string_view> first(std::vector<Box> const& boxes, std::string_view type)
    {
        for (auto const& box : boxes)
            if (box.type == type)
                return box.body;
        return std::nullopt;
    }

    struct Location {
        unsigned method = 0;
        std::uint64_t base = 0;
        struct Extent {
            std::uint64_t offset = 0, length = 0;
        };
        std::vector<Extent> extents;
    };

    std::map<std::uint32_t, Location> locations(std::string_view iloc)
    {
        std::map<std::uint32_t, Location> out;
        Fields f { iloc };
        unsigned const version = f.u8();
        f.read(3);
        unsigned const sizes = f.u8(), more = f.u8();
        // Field widths in bytes, two to a byte: 0x48 means 4-byte offsets and 8-byte lengths.
        std::size_t const offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = more >> 4;
        // Only versions 1 and 2 have an extent index; elsewhere the width is 0, so reading it
        // takes no bytes.
        std::size_t const indexSize = version == 1 || version == 2 ? more & 15 : 0;
        std::uint32_t const count = version < 2 ? f.u16() : f.u32();
        // The count is only the file's claim: the loop also stops once the bytes run out.
        for (std::uint32_t i = 0; i < count && f.good; ++i) {
            std::uint32_t const id = version < 2 ? f.u16() : f.u32();
            Location location;
            if (version == 1 || version == 2)
                location.method = f.u16() & 15;
            f.u16();
            location.base = f.read(baseSize);
            std::uint32_t const extents = f.u16();
            for (std::uint32_t e = 0; e < extents && f.good; ++e) {
                f.read(indexSize);
                Location::Extent extent;
                extent.offset = f.read(offsetSize);
                extent.length = f.read(lengthSize);
                location.extents.push_back(extent);
            }
            // An entry cut short is dropped while those before it stay. Of two entries with one
            // id, the first is kept.
            if (f.good)
                out.emplace(id, std::move(location));
        }
        return out;
    }

    // The first bytes of an item's data (a derived image's header is short).
    std::string itemHead(Location const& location, std::string_view file, std::string_view idat)
    {
        std::string head;
        // Method 0 counts offsets from the start of the file, 1 from the `idat` body. Any other
        // gets an empty source, so the head stays empty and no canvas is read.
        std::string_view const source = location.method == 0 ? file : location.method == 1 ? idat : std::string_view();
        for (auto const& extent : location.extents) {
            std::uint64_t const start = location.base + extent.offset;
            if (start >= source.size())
                break;
            auto const available = source.substr(static_cast<std::size_t>(start));
            // A length of 0 means everything from the offset to the end of the source.
            auto const length = extent.length == 0 ? available.size() : static_cast<std::size_t>(std::min<std::uint64_t>(extent.length, available.size()));
            // 32 bytes are enough: the longest header `readCanvas` takes is an overlay's with wide
            // sizes, 2 + 8 + 4 + 4 = 18. The header may be spread over several extents, so they
            // are joined until the head is full.
            head.append(available.substr(0, std::min<std::size_t>(length, 32 - head.size())));
            if (head.size() == 32)
                break;
        }
        return head;
    }

    void readCanvas(HeifItems::Item& item, std::string_view head)
    {
        Fields f { head };
        f.u8();
        bool const wide = (f.u8() & 1) != 0;
        if (item.type == "grid")
            f.u16(); // rows and columns, less one each
        else
            f.read(8); // the fill colour
        std::uint32_t const width = wide ? f.u32() : f.u16(), height = wide ? f.u32() : f.u16();
        // Both sides are set or neither: without a canvas, `demandOf` keeps the size it already
        // has.
        if (f.good) {
            item.canvasWidth = width;
            item.canvasHeight = height;
        }
    }

}

std::optional<HeifItems> HeifItems::read(std::string_view file)
{
    auto const meta = first(boxesIn(file), "meta");
    // The body starts with 4 bytes of version and flags; `substr(4)` would throw on a shorter one.
    if (!meta || meta->size() < 4)
        return std::nullopt;
    auto const boxes = boxesIn(meta->substr(4));
    auto const iinf = first(boxes, "iinf");
    if (!iinf)
        return std::nullopt;

    HeifItems result;
    {
        Fields f { *iinf };
        unsigned const version = f.u8();
        f.read(3);
        // The declared count is passed over, 2 bytes wide in version 0 and 4 later; the entries
        // are the boxes actually found.
        f.read(version == 0 ? 2 : 4);
        for (auto const& box : boxesIn(f.rest())) {
            if (box.type != "infe")
                continue;
            Fields entry { box.body };
            unsigned const entryVersion = entry.u8();
            entry.read(3);
            Item item;
            item.id = entryVersion == 3 ? entry.u32() : entry.u16();
            entry.u16();
            // Older entries have no type at this place, so theirs is not set here.
            if (entryVersion >= 2)
                item.type = std::string(entry.rest().substr(0, 4));
            if (entry.good)
                result.items.push_back(std::move(item));
        }
    }
    // The first of several items with one id wins, as in `find`. Positions and pointers into
    // `result.items` hold from here on because nothing is added to it any more.
    std::map<std::uint32_t, std::size_t> index;
    for (std::size_t i = 0; i < result.items.size(); ++i)
        index.emplace(result.items[i].id, i);
    auto itemWithId = [&](std::uint32_t id) -> Item* {
        auto const found = index.find(id);
        return found == index.end() ? nullptr : &result.items[found->second];
    };

    if (auto const iprp = first(boxes, "iprp")) {
        auto const parts = boxesIn(*iprp);
        auto const properties = boxesIn(first(parts, "ipco").value_or(std::string_view()));
        Fields f { first(parts, "ipma").value_or(std::string_view()) };
        unsigned const version = f.u8();
        bool const wideIndex = (f.read(3) & 1) != 0;
        std::uint32_t const count = f.u32();
        for (std::uint32_t i = 0; i < count && f.good; ++i) {
            auto* item = itemWithId(version < 1 ? f.u16() : f.u32());
            unsigned const associations = f.u8();
            for (unsigned a = 0; a < associations && f.good; ++a) {
                // The top bit is a flag, not part of the index: 0x83 in one byte means property 3,
                // `properties[2]`.
                std::uint32_t const at = wideIndex ? f.u16() & 0x7fff : f.u8() & 0x7f;
                // Indices count from 1, and 0 names no property. An unknown item's associations
                // are still read, to keep the following entries in step. Once an item has a width,
                // later sizes are ignored.
                if (!item || at == 0 || at > properties.size() || properties[at - 1].type != "ispe" || item->width != 0)
                    continue;
                Fields ispe { properties[at - 1].body };
                ispe.u32();
                std::uint32_t const width = ispe.u32(), height = ispe.u32();
                if (ispe.good) {
                    item->width = width;
                    item->height = height;
                }
            }
        }
    }

    if (auto const iref = first(boxes, "iref")) {
        Fields f { *iref };
        bool const wideIds = f.u8() != 0;
        f.read(3);
        for (auto const& box : boxesIn(f.rest())) {
            if (box.type != "dimg")
                continue;
            Fields reference { box.body };
            auto* item = itemWithId(wideIds ? reference.u32() : reference.u16());
            std::uint32_t const count = reference.u16();
            for (std::uint32_t i = 0; i < count && reference.good; ++i) {
                std::uint32_t const part = wideIds ? reference.u32() : reference.u16();
                // Repeated parts are kept, since `demandOf` counts a tile for each use. Without
                // the check on the reader, a list cut short would add a part with id 0.
                if (item && reference.good)
                    item->parts.push_back(part);
            }
        }
    }

    auto const located = locations(first(boxes, "iloc").value_or(std::string_view()));
    auto const idat = first(boxes, "idat").value_or(std::string_view());
    // Only these two types carry a canvas in their data; for "iden", `demandOf` takes the size of
    // its part.
    for (auto& item : result.items) {
        if (item.type != "grid" && item.type != "iovl")
            continue;
        if (auto const found = located.find(item.id); found != located.end())
            readCanvas(item, itemHead(found->second, file, idat));
    }
    return result;
}

// The pointer goes into `items`, so it holds only while that vector is unchanged; null when no
// item has the id.
HeifItems::Item const* HeifItems::find(std::uint32_t id) const
{
    auto const found = std::find_if(items.begin(), items.end(), [&](Item const& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

}
