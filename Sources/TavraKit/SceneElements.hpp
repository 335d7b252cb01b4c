/*
 * Plain value records for the parts of a pixel-art scene, from the sky to light rays. Each carries
 * a static decode, a const encode and a defaulted equality over all its fields. Water holds its
 * Reflection and Shimmer by value, and Prop its Glow, Beam and Smoke, so a copy shares nothing
 * with its source and the inner types must be defined first.
 */
#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/PixelSprite.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The records a pixel-art scene is made of; PixelArtScene names them as its
// nested types (PixelArtScene::Sky, PixelArtScene::Drifters …). Absent is the
// only default they have: the composer and the view fill in the rest.
namespace tavras::pixelart {

// decode fills this record by position, so moving a member means changing decode too.
struct Sky {
    // Top to bottom; one colour is a flat sky.
    std::vector<RGBAColor> gradient;
    // The 0 serves only records built in code; decode demands the key.
    std::int64_t steps = 0;

    static Sky decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    // Doubles are compared exactly, so values that differ by a rounding step make two records
    // unequal.
    bool operator==(Sky const&) const = default;
};

struct Stars {
    double density = 0;
    double twinkleFraction = 0;
    std::vector<RGBAColor> colors;
    std::optional<SpriteReference> sparkle;
    // The only number in these records that does not start at 0.
    double concentration = 1;
    std::uint64_t seed = 0;
    // Empty means that no limit was given, which equality treats as different from 0.
    std::optional<double> maxY;

    static Stars decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Stars const&) const = default;
};

struct Clouds {
    std::string sprite;
    std::vector<std::string> frames;
    std::int64_t count = 0;
    double secondsToCross = 0;
    double opacity = 0;
    double minY = 0;
    double maxY = 0;

    static Clouds decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Clouds const&) const = default;
};

// Also filled by position: the shorter interval must stay ahead of the longer one.
struct ShootingStars {
    double minInterval = 0;
    double maxInterval = 0;
    RGBAColor color;

    static ShootingStars decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ShootingStars const&) const = default;
};

enum class Direction { left, right, up, down };

// These words are what stored scenes contain. Changing one would stop existing data from decoding,
// while an enumerator can be renamed freely. A fifth direction needs its own row and a larger
// size.
constexpr platform::EnumTable<Direction, 4> storedTexts(Direction)
{
    return { "Direction", { { { Direction::left, "left" }, { Direction::right, "right" }, { Direction::up, "up" }, { Direction::down, "down" } } } };
}

// Sprite, frames, count, crossing time and the two lanes are always stored; the other fields
// appear in JSON only when they hold a value.
struct Drifters {
    std::string sprite;
    std::vector<std::string> frames;
    std::optional<double> fps;
    std::int64_t count = 0;
    double secondsToCross = 0;
    std::optional<Direction> direction;
    double minLane = 0;
    double maxLane = 0;
    std::optional<double> start;
    std::optional<double> end;
    std::optional<double> opacity;
    std::optional<std::int64_t> scale;
    std::optional<double> sway;
    std::optional<double> swaySeconds;
    // An optional bool, so test whether it holds a value before reading it: a stored false also
    // counts as present.
    std::optional<bool> fade;
    std::optional<double> speedVariation;
    std::optional<std::uint64_t> seed;

    static Drifters decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Drifters const&) const = default;
};

struct Aurora {
    std::vector<RGBAColor> colors;
    std::int64_t bands = 0;
    double top = 0;
    double bottom = 0;
    double opacity = 0;
    double seconds = 0;
    // Optional, so code that needs a seed must handle its absence.
    std::optional<std::uint64_t> seed;

    static Aurora decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Aurora const&) const = default;
};

// Two doubles filled by position; swapping them would compile and exchange their values.
struct Reflection {
    double x = 0;
    // Half the column's width at the water's bottom edge.
    double width = 0;

    static Reflection decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Reflection const&) const = default;
};

struct Shimmer {
    RGBAColor color;
    std::int64_t count = 0;
    std::optional<double> length;
    std::optional<double> nearReflection;

    static Shimmer decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Shimmer const&) const = default;
};

// Only the top is required, so a reader must be ready for every other field to be empty.
struct Water {
    double top = 0;
    std::optional<Reflection> reflection;
    std::optional<Shimmer> shimmer;
    std::optional<std::uint64_t> seed;
    std::optional<double> bottom;
    std::optional<double> minX;
    std::optional<double> maxX;

    static Water decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Water const&) const = default;
};

struct Glow {
    RGBAColor color;
    double radius = 0;
    // Each offset is empty on its own; one may be set without the other.
    std::optional<double> dx;
    std::optional<double> dy;
    // Without a flicker the glow is not drawn.
    std::optional<double> flicker;

    static Glow decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Glow const&) const = default;
};

struct Beam {
    RGBAColor color;
    // A fraction of the canvas width.
    double length = 0;
    // Required along with the length and the seconds; only the offsets may be left out.
    double spread = 0;
    std::optional<double> dx;
    std::optional<double> dy;
    double seconds = 0;

    static Beam decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Beam const&) const = default;
};

struct Smoke {
    RGBAColor color;
    std::optional<double> dx;
    std::optional<double> dy;
    // A signed count, so the type alone does not rule out negative numbers.
    std::int64_t puffs = 0;
    double rise = 0;
    double seconds = 0;

    static Smoke decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Smoke const&) const = default;
};

// The attachments do not depend on each other: a prop may have none, one or all three.
struct Prop {
    double x = 0;
    double y = 0;
    std::optional<Glow> glow;
    std::optional<Beam> beam;
    std::optional<Smoke> smoke;

    static Prop decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(Prop const&) const = default;
};

struct LightRays {
    RGBAColor color;
    std::int64_t count = 0;
    std::optional<double> top;
    std::optional<double> length;
    // Whole numbers, so a fractional width cannot be represented.
    std::optional<std::int64_t> minWidth;
    std::optional<std::int64_t> maxWidth;
    std::optional<double> slant;
    std::optional<double> minX;
    std::optional<double> maxX;
    // Unsigned and 64 bits wide, like the other seeds in these records.
    std::optional<std::uint64_t> seed;

    static LightRays decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LightRays const&) const = default;
};

}
