/*
 * Moves the scene records to and from JSON, one decode and encode pair per record. Fields read
 * with required are written with set, and fields read with optional are written with setIfPresent,
 * so a value that was left out stays left out after a round trip. Ranges and the order of limits
 * are not looked at here. A key must be spelled the same in both halves of a pair: a mismatch
 * would make a required field unreadable and would silently lose an optional one.
 */
#include "TavraKit/SceneElements.hpp"

#include "Platform/Json.hpp"

namespace tavras::pixelart {

using platform::Decoder;
using platform::Encoder;

Sky Sky::decode(Decoder const& d)
{
    // Filled by position, so the order here must follow the member order in the struct.
    return { d.required<std::vector<RGBAColor>>("gradient"), d.required<std::int64_t>("steps") };
}

void Sky::encode(Encoder& e) const
{
    // The whole gradient is written, even when it holds a single colour.
    e.set("gradient", gradient);
    e.set("steps", steps);
}

Stars Stars::decode(Decoder const& d)
{
    Stars s;
    s.density = d.required<double>("density");
    s.twinkleFraction = d.required<double>("twinkleFraction");
    s.colors = d.required<std::vector<RGBAColor>>("colors");
    s.sparkle = d.optional<SpriteReference>("sparkle");
    // Required here although the struct starts it at 1; that initial value matters only to records
    // built in code.
    s.concentration = d.required<double>("concentration");
    s.seed = d.required<std::uint64_t>("seed");
    // Stays empty when the key is missing. Putting 0 in its place would turn "no limit given" into
    // a real limit.
    s.maxY = d.optional<double>("maxY");
    return s;
}

void Stars::encode(Encoder& e) const
{
    e.set("density", density);
    e.set("twinkleFraction", twinkleFraction);
    e.set("colors", colors);
    // A missing sparkle leaves no key behind, so decode finds it absent again.
    e.setIfPresent("sparkle", sparkle);
    e.set("concentration", concentration);
    e.set("seed", seed);
    e.setIfPresent("maxY", maxY);
}

Clouds Clouds::decode(Decoder const& d)
{
    Clouds c;
    c.sprite = d.required<std::string>("sprite");
    // The list must be present beside the sprite name, even if it has no entries.
    c.frames = d.required<std::vector<std::string>>("frames");
    c.count = d.required<std::int64_t>("count");
    c.secondsToCross = d.required<double>("secondsToCross");
    c.opacity = d.required<double>("opacity");
    c.minY = d.required<double>("minY");
    c.maxY = d.required<double>("maxY");
    return c;
}

void Clouds::encode(Encoder& e) const
{
    e.set("sprite", sprite);
    // Written even when empty, because decode insists on the key.
    e.set("frames", frames);
    e.set("count", count);
    e.set("secondsToCross", secondsToCross);
    e.set("opacity", opacity);
    e.set("minY", minY);
    e.set("maxY", maxY);
}

ShootingStars ShootingStars::decode(Decoder const& d)
{
    // The two intervals have the same type, so swapping them would still compile and would
    // exchange the shortest and longest wait.
    return { d.required<double>("minInterval"), d.required<double>("maxInterval"), d.required<RGBAColor>("color") };
}

void ShootingStars::encode(Encoder& e) const
{
    e.set("minInterval", minInterval);
    e.set("maxInterval", maxInterval);
    e.set("color", color);
}

Drifters Drifters::decode(Decoder const& d)
{
    // Filled by name, unlike the positional records, so members can be reordered in the struct
    // without harm here.
    Drifters r;
    r.sprite = d.required<std::string>("sprite");
    r.frames = d.required<std::vector<std::string>>("frames");
    r.fps = d.optional<double>("fps");
    r.count = d.required<std::int64_t>("count");
    r.secondsToCross = d.required<double>("secondsToCross");
    // Read through the storedTexts table for Direction, so the JSON holds a word such as "left"
    // and not a number.
    r.direction = d.optional<Direction>("direction");
    r.minLane = d.required<double>("minLane");
    r.maxLane = d.required<double>("maxLane");
    r.start = d.optional<double>("start");
    r.end = d.optional<double>("end");
    r.opacity = d.optional<double>("opacity");
    // Read as a whole number, unlike opacity and sway beside it.
    r.scale = d.optional<std::int64_t>("scale");
    r.sway = d.optional<double>("sway");
    r.swaySeconds = d.optional<double>("swaySeconds");
    // Three states are possible: absent, false and true. Absent must not be folded into false,
    // since the default is chosen later.
    r.fade = d.optional<bool>("fade");
    r.speedVariation = d.optional<double>("speedVariation");
    // May be absent here, while Stars insists on its seed.
    r.seed = d.optional<std::uint64_t>("seed");
    return r;
}

void Drifters::encode(Encoder& e) const
{
    e.set("sprite", sprite);
    e.set("frames", frames);
    e.setIfPresent("fps", fps);
    // A count of 0 is still written, because decode would fail without the key.
    e.set("count", count);
    e.set("secondsToCross", secondsToCross);
    e.setIfPresent("direction", direction);
    e.set("minLane", minLane);
    e.set("maxLane", maxLane);
    e.setIfPresent("start", start);
    e.setIfPresent("end", end);
    e.setIfPresent("opacity", opacity);
    e.setIfPresent("scale", scale);
    e.setIfPresent("sway", sway);
    e.setIfPresent("swaySeconds", swaySeconds);
    e.setIfPresent("fade", fade);
    e.setIfPresent("speedVariation", speedVariation);
    e.setIfPresent("seed", seed);
}

Aurora Aurora::decode(Decoder const& d)
{
    // The seed is the one field that may be missing; the other six must be there.
    Aurora a;
    a.colors = d.required<std::vector<RGBAColor>>("colors");
    a.bands = d.required<std::int64_t>("bands");
    a.top = d.required<double>("top");
    a.bottom = d.required<double>("bottom");
    a.opacity = d.required<double>("opacity");
    a.seconds = d.required<double>("seconds");
    a.seed = d.optional<std::uint64_t>("seed");
    return a;
}

void Aurora::encode(Encoder& e) const
{
    e.set("colors", colors);
    e.set("bands", bands);
    e.set("top", top);
    e.set("bottom", bottom);
    e.set("opacity", opacity);
    e.set("seconds", seconds);
    // Writing a made-up seed for an empty one would make the decoded record differ from the one
    // encoded.
    e.setIfPresent("seed", seed);
}

Reflection Reflection::decode(Decoder const& d)
{
    // Both values are doubles, so the order matters: x first, then width.
    return { d.required<double>("x"), d.required<double>("width") };
}

void Reflection::encode(Encoder& e) const
{
    e.set("x", x);
    e.set("width", width);
}

Shimmer Shimmer::decode(Decoder const& d)
{
    Shimmer s;
    s.color = d.required<RGBAColor>("color");
    s.count = d.required<std::int64_t>("count");
    // Length and nearReflection are independent; either can be given without the other.
    s.length = d.optional<double>("length");
    s.nearReflection = d.optional<double>("nearReflection");
    return s;
}

void Shimmer::encode(Encoder& e) const
{
    e.set("color", color);
    e.set("count", count);
    e.setIfPresent("length", length);
    e.setIfPresent("nearReflection", nearReflection);
}

Water Water::decode(Decoder const& d)
{
    // Only the top is required: {"top": 0.7} decodes to water with the six other fields empty.
    Water w;
    w.top = d.required<double>("top");
    // The reflection as a whole may be missing, but one that is present needs both its x and its
    // width.
    w.reflection = d.optional<Reflection>("reflection");
    w.shimmer = d.optional<Shimmer>("shimmer");
    w.seed = d.optional<std::uint64_t>("seed");
    w.bottom = d.optional<double>("bottom");
    w.minX = d.optional<double>("minX");
    w.maxX = d.optional<double>("maxX");
    return w;
}

void Water::encode(Encoder& e) const
{
    e.set("top", top);
    // Nested records are left out as a whole when empty; no empty object is written in their
    // place.
    e.setIfPresent("reflection", reflection);
    e.setIfPresent("shimmer", shimmer);
    e.setIfPresent("seed", seed);
    e.setIfPresent("bottom", bottom);
    e.setIfPresent("minX", minX);
    e.setIfPresent("maxX", maxX);
}

Glow Glow::decode(Decoder const& d)
{
    Glow g;
    g.color = d.required<RGBAColor>("color");
    g.radius = d.required<double>("radius");
    // Either offset may be given alone, and one left out is kept distinct from one stored as 0.
    g.dx = d.optional<double>("dx");
    g.dy = d.optional<double>("dy");
    g.flicker = d.optional<double>("flicker");
    return g;
}

void Glow::encode(Encoder& e) const
{
    e.set("color", color);
    e.set("radius", radius);
    e.setIfPresent("dx", dx);
    e.setIfPresent("dy", dy);
    e.setIfPresent("flicker", flicker);
}

Beam Beam::decode(Decoder const& d)
{
    Beam b;
    b.color = d.required<RGBAColor>("color");
    b.length = d.required<double>("length");
    b.spread = d.required<double>("spread");
    b.dx = d.optional<double>("dx");
    b.dy = d.optional<double>("dy");
    // Required, although the offsets just above it are optional.
    b.seconds = d.required<double>("seconds");
    return b;
}

void Beam::encode(Encoder& e) const
{
    e.set("color", color);
    e.set("length", length);
    e.set("spread", spread);
    e.setIfPresent("dx", dx);
    e.setIfPresent("dy", dy);
    e.set("seconds", seconds);
}

Smoke Smoke::decode(Decoder const& d)
{
    Smoke s;
    s.color = d.required<RGBAColor>("color");
    // The offsets follow the same rule as those of Glow and Beam: absent stays absent.
    s.dx = d.optional<double>("dx");
    s.dy = d.optional<double>("dy");
    s.puffs = d.required<std::int64_t>("puffs");
    s.rise = d.required<double>("rise");
    s.seconds = d.required<double>("seconds");
    return s;
}

void Smoke::encode(Encoder& e) const
{
    e.set("color", color);
    e.setIfPresent("dx", dx);
    e.setIfPresent("dy", dy);
    e.set("puffs", puffs);
    e.set("rise", rise);
    e.set("seconds", seconds);
}

Prop Prop::decode(Decoder const& d)
{
    Prop p;
    p.x = d.required<double>("x");
    p.y = d.required<double>("y");
    // The three attachments are read independently, so {"x": 0.5, "y": 0.8} is a complete prop
    // with none of them.
    p.glow = d.optional<Glow>("glow");
    p.beam = d.optional<Beam>("beam");
    p.smoke = d.optional<Smoke>("smoke");
    return p;
}

void Prop::encode(Encoder& e) const
{
    e.set("x", x);
    e.set("y", y);
    e.setIfPresent("glow", glow);
    e.setIfPresent("beam", beam);
    e.setIfPresent("smoke", smoke);
}

LightRays LightRays::decode(Decoder const& d)
{
    LightRays l;
    // Colour and count are the only required keys; the remaining eight may be missing in any mix.
    l.color = d.required<RGBAColor>("color");
    l.count = d.required<std::int64_t>("count");
    l.top = d.optional<double>("top");
    l.length = d.optional<double>("length");
    // Both widths are whole numbers, whereas length and slant may hold fractions.
    l.minWidth = d.optional<std::int64_t>("minWidth");
    l.maxWidth = d.optional<std::int64_t>("maxWidth");
    l.slant = d.optional<double>("slant");
    l.minX = d.optional<double>("minX");
    l.maxX = d.optional<double>("maxX");
    l.seed = d.optional<std::uint64_t>("seed");
    return l;
}

void LightRays::encode(Encoder& e) const
{
    e.set("color", color);
    e.set("count", count);
    // A field added to this record needs a line here and in decode; equality picks it up by
    // itself.
    e.setIfPresent("top", top);
    e.setIfPresent("length", length);
    e.setIfPresent("minWidth", minWidth);
    e.setIfPresent("maxWidth", maxWidth);
    e.setIfPresent("slant", slant);
    e.setIfPresent("minX", minX);
    e.setIfPresent("maxX", maxX);
    e.setIfPresent("seed", seed);
}

}
