#pragma once

// What a HEIF file says of its images before any of them is decoded, read
// from its boxes: so that what decoding would take is known beforehand
// (libheif reports a grid's stored size, not the canvas it fills).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::platform {

struct HeifItems {
    struct Item {
        std::uint32_t id = 0;
        // "hvc1", "grid", "iovl", "iden", …; empty when the file does not say.
        std::string type;
        // The stored size (its ispe property); 0 when it has none.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // The canvas a grid or an overlay declares; 0 for other items.
        std::uint32_t canvasWidth = 0;
        std::uint32_t canvasHeight = 0;
        // The images a derived image is made of, in order.
        std::vector<std::uint32_t> parts;

        bool operator==(Item const&) const = default;
    };

    std::vector<Item> items;

    bool operator==(HeifItems const&) const = default;

    // Absent when the file holds no item boxes that can be read.
    static std::optional<HeifItems> read(std::string_view file);

    Item const* find(std::uint32_t id) const;
};

}
