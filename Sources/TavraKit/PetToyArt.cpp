/*
 * Turns rows of text into pixel sprites for homes and toys and serves them by style or kind. The
 * tables are built once, on first use, from built-in catalogues plus a few pictures held in code.
 * A catalogue that fails to decode leaves the pictures from code, and a lookup that misses falls
 * back to the dog house or the yarn. Sprites handed out by reference are statics, so callers may
 * hold on to them.
 */
#include "TavraKit/PetToyArt.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"

namespace tavras::PetToyArt {

namespace {

// The first row speaks for the whole picture, at one byte per pixel, so rows need equal lengths
// and single-byte keys.
std::int64_t widthOf(std::vector<std::string> const& rows)
{
    return rows.empty() ? 0 : static_cast<std::int64_t>(rows.front().size());
}

// The pointer leads into the sprite's own map, so it is good only as long as that sprite; null
// means it has no "toy" animation.
SpriteAnimation const* toyAnimation(PixelSprite const& toy)
{
    auto const& animations = toy.animations;
    auto found = animations.find("toy");
    return found == animations.end() ? nullptr : &found->second;
}

}

HomeArt HomeArt::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("id"), d.required<double>("napX"), d.required<std::int64_t>("napLift"), d.required<PixelSprite>("sprite") };
}

void HomeArt::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("napX", napX);
    e.set("napLift", napLift);
    e.set("sprite", sprite);
}

ToyArt ToyArt::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("id"), d.required<PixelSprite>("sprite") };
}

void ToyArt::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("sprite", sprite);
}

std::map<std::string, RGBAColor> const& palette()
{
    static std::map<std::string, RGBAColor> const colours = [] {
        std::pair<char const*, char const*> const table[] {
            { "A", "#5FA046" }, { "a", "#8CCB5E" }, { "b", "#D9AC5E" }, { "c", "#E2B978" }, { "d", "#7A4A2A" }, { "k", "#9C7240" },
            { "L", "#FFFFFF" }, { "=", "#BFE6FF59" }, { "l", "#EFE2BE" }, { "n", "#86592A" }, { "o", "#2A1E2E" }, { "p", "#F6BFCB" },
            { "q", "#86BBE6" }, { "r", "#E07A8C" }, { "T", "#C23B30" }, { "t", "#E2604C" }, { "u", "#8E2A22" }, { "W", "#B07040" },
            { "w", "#D0904F" }, { "Y", "#F2D16B" }, { "y", "#A8E2F5" }, { "1", "#4A3123" }, { "2", "#5C3A22" },
        };
        std::map<std::string, RGBAColor> result;
        // The result of `fromHex` is used without a test, so each text in the table must be a
        // valid colour.
        for (auto const& [key, hex] : table)
            result.emplace(key, *RGBAColor::fromHex(hex));
        return result;
    }();
    return colours;
}

PixelSprite sprite(std::string name, std::vector<std::string> const& rows)
{
    return { std::move(name), widthOf(rows), static_cast<std::int64_t>(rows.size()), palette(), { { "art", rows } }, {} };
}

// The size comes from the back layer alone, so the front must be drawn on the same grid.
PixelSprite twoLayers(std::string name, std::vector<std::string> const& back, std::vector<std::string> const& front)
{
    return { std::move(name), widthOf(back), static_cast<std::int64_t>(back.size()), palette(), { { "back", back }, { "front", front } }, {} };
}

// Names the frames "1", "2" and so on. The animation lists them in playing order, which the names
// can't give by themselves: as text, "10" sorts before "2". No frames give a 0 by 0 sprite with an
// empty animation.
PixelSprite handDrawnToy(std::string name, std::vector<std::vector<std::string>> const& frames)
{
    PixelSprite toy { std::move(name), 0, 0, palette(), {}, {} };
    if (!frames.empty()) {
        toy.width = widthOf(frames.front());
        toy.height = static_cast<std::int64_t>(frames.front().size());
    }
    SpriteAnimation animation { 14, {} };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto const frameName = std::to_string(i + 1);
        toy.frames.emplace(frameName, frames[i]);
        animation.frames.push_back(frameName);
    }
    toy.animations.emplace("toy", std::move(animation));
    return toy;
}

HomeArt const& dogHouseArt()
{
    // The two numbers are `napX` and `napLift`, in the order `decode` fills them.
    static HomeArt const art { "dogHouse", 0.5, 1, twoLayers("home-dogHouse", dogHouse(), dogHouseFront()) };
    return art;
}

HomeArt const& nestArt()
{
    static HomeArt const art { "nest", 0.45, 17, twoLayers("home-nest", nest(), nestFront()) };
    return art;
}

std::map<HomeStyle, HomeArt> homesFrom(std::string_view catalogue)
{
    std::vector<HomeArt> list;
    try {
        list = platform::decodeJson<std::vector<HomeArt>>(catalogue);
    } catch (platform::DecodingError const&) {
        list.clear();
    }
    // These are copies, so moving entries out of the list below leaves the shared originals whole.
    list.push_back(dogHouseArt());
    list.push_back(nestArt());
    std::map<HomeStyle, HomeArt> table;
    // The first picture of a style wins, so the catalogue may replace a home held in code.
    for (auto& home : list) {
        // An id that names no style is skipped, so one unknown home doesn't cost the others.
        if (auto style = platform::fromRawValue<HomeStyle>(home.id))
            table.try_emplace(*style, std::move(home));
    }
    return table;
}

std::map<ToyKind, PixelSprite> toysFrom(std::string_view catalogue)
{
    // Filled before the catalogue is read, so the failing path can return it as it stands.
    std::map<ToyKind, PixelSprite> table {
        { ToyKind::yarn, handDrawnToy("toy-yarn", yarnFrames()) },
        { ToyKind::bubble, handDrawnToy("toy-bubble", bubbleFrames()) },
    };
    std::vector<ToyArt> list;
    try {
        list = platform::decodeJson<std::vector<ToyArt>>(catalogue);
    } catch (platform::DecodingError const&) {
        return table;
    }
    // Here the last picture of a kind wins, so the catalogue may replace a toy held in code.
    for (auto& toy : list) {
        if (auto kind = platform::fromRawValue<ToyKind>(toy.id))
            table.insert_or_assign(*kind, std::move(toy.sprite));
    }
    return table;
}

std::map<HomeStyle, HomeArt> const& homes()
{
    // C++ runs this initialisation a single time, even when several threads make the first call
    // together.
    static std::map<HomeStyle, HomeArt> const table = homesFrom(BuiltInTexts::homes);
    return table;
}

std::map<ToyKind, PixelSprite> const& toys()
{
    static std::map<ToyKind, PixelSprite> const table = toysFrom(BuiltInTexts::toys);
    return table;
}

// Falls back the same way as `napSpot`, which keeps the picture and the nap spot from the same
// home.
PixelSprite const& sprite(HomeStyle style)
{
    auto found = homes().find(style);
    return found == homes().end() ? dogHouseArt().sprite : found->second.sprite;
}

NapSpot napSpot(HomeStyle style)
{
    auto found = homes().find(style);
    HomeArt const& home = found == homes().end() ? dogHouseArt() : found->second;
    return { home.napX, home.napLift };
}

PixelSprite const& sprite(ToyKind toy)
{
    auto found = toys().find(toy);
    if (found != toys().end())
        return found->second;
    // Kept as a static because the caller gets a reference; it is built at the first miss.
    static PixelSprite const yarn = handDrawnToy("toy-yarn", yarnFrames());
    return yarn;
}

std::vector<std::string> frameNames(PixelSprite const& toy)
{
    auto const* animation = toyAnimation(toy);
    return animation ? animation->frames : std::vector<std::string> {};
}

double framesPerSecond(PixelSprite const& toy)
{
    auto const* animation = toyAnimation(toy);
    // Without an animation this gives the same rate that `handDrawnToy` sets.
    return animation ? animation->fps : 14;
}

// The overloads by kind go through `sprite`, so a kind without art reports the yarn's frames,
// matching the picture that is shown.
std::vector<std::string> frameNames(ToyKind toy)
{
    return frameNames(sprite(toy));
}

std::int64_t frameCount(ToyKind toy)
{
    return static_cast<std::int64_t>(frameNames(toy).size());
}

double framesPerSecond(ToyKind toy)
{
    return framesPerSecond(sprite(toy));
}

}
