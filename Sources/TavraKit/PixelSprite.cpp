/*
 * Loads pixel sprites from JSON, checks them and turns their frames into canvases.
 * SpriteLibrary::fromJson calls PixelSprite::decodeList, which tries the event-driven
 * SpriteListReader and falls back to the ordinary decoder; the library constructor then validates
 * each sprite and refuses repeated names. Decoding alone does not check the contents, so the frame
 * and animation look-ups handle unknown names themselves. The JSON keys are spelled out in the
 * reader, in decode and in encode, and have to agree.
 */
#include "TavraKit/PixelSprite.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/ContentError.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace tavras {

SpriteAnimation SpriteAnimation::decode(platform::Decoder const& d)
{
    return { d.required<double>("fps"), d.required<std::vector<std::string>>("frames") };
}

void SpriteAnimation::encode(platform::Encoder& e) const
{
    e.set("fps", fps);
    e.set("frames", frames);
}

// fail throws, so the first problem ends the check and later code may rely on the conditions
// tested before it. A sprite without animations passes.
void PixelSprite::validate() const
{
    auto fail = [this](std::string const& reason) { throw ContentError::invalidSprite(name, reason); };
    auto quoted = [](std::string const& text) { return "\"" + text + "\""; };

    if (width < 1 || height < 1)
        fail("size must be positive");
    if (frames.empty())
        fail("has no frames");
    for (auto const& [key, color] : palette) {
        if (platform::characterCount(key) != 1 || key == transparentKey)
            fail("palette key " + quoted(key) + " must be a single character other than \".\"");
    }
    // Built-in art is plain ASCII: there every byte is one pixel, and the
    // palette check is a table look-up instead of a text search.
    std::array<bool, 128> asciiKeys {};
    // Longer keys are left out of the table; a row that takes the ASCII path cannot contain them.
    for (auto const& [key, color] : palette) {
        if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x80)
            asciiKeys[static_cast<unsigned char>(key[0])] = true;
    }
    auto isPlainAscii = [](std::string const& row) {
        // A carriage return is excluded because Unicode segmentation counts CR LF as one
        // character, which would break the rule of one byte per pixel.
        return std::all_of(row.begin(), row.end(), [](char c) { return c != '\r' && static_cast<unsigned char>(c) < 0x80; });
    };
    for (auto const& [frame, rows] : frames) {
        if (static_cast<std::int64_t>(rows.size()) != height)
            fail("frame " + quoted(frame) + " has " + std::to_string(rows.size()) + " rows, expected " + std::to_string(height));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (isPlainAscii(rows[row])) {
                if (static_cast<std::int64_t>(rows[row].size()) != width)
                    fail("frame " + quoted(frame) + " row " + std::to_string(row) + " has " + std::to_string(rows[row].size()) + " pixels, expected " + std::to_string(width));
                for (char pixel : rows[row]) {
                    if (pixel != transparentKey[0] && !asciiKeys[static_cast<unsigned char>(pixel)])
                        fail("frame " + quoted(frame) + " uses " + quoted(std::string(1, pixel)) + ", which is not in the palette");
                }
                continue;
            }
            // Other rows are measured in characters, so a multi-byte key still counts as one
            // pixel.
            auto const characters = platform::characters(rows[row]);
            if (static_cast<std::int64_t>(characters.size()) != width)
                fail("frame " + quoted(frame) + " row " + std::to_string(row) + " has " + std::to_string(characters.size()) + " pixels, expected " + std::to_string(width));
            for (auto const& character : characters) {
                if (character != transparentKey && !palette.contains(character))
                    fail("frame " + quoted(frame) + " uses " + quoted(character) + ", which is not in the palette");
            }
        }
    }
    for (auto const& [animationName, animation] : animations) {
        // Written as a negation so that a NaN fps fails too.
        if (!(animation.fps > 0) || animation.frames.empty())
            fail("animation " + quoted(animationName) + " needs a positive fps and at least one frame");
        for (auto const& frame : animation.frames) {
            if (!frames.contains(frame))
                fail("animation " + quoted(animationName) + " refers to missing frame " + quoted(frame));
        }
    }
}

// Works without prior validation: missing rows and cells stay transparent, surplus ones are cut
// off, and characters absent from the palette paint nothing. An unknown frame gives nullopt.
std::optional<PixelCanvas> PixelSprite::canvas(std::string const& frame) const
{
    auto found = frames.find(frame);
    if (found == frames.end())
        return std::nullopt;
    std::map<std::string, RGBAColor> lookup;
    for (auto const& [key, color] : palette) {
        auto const characters = platform::characters(key);
        // An empty key has no first character; of two keys that begin alike, emplace keeps the
        // earlier one.
        if (!characters.empty())
            lookup.emplace(characters.front(), color);
    }
    PixelCanvas result(width, height, RGBAColor::clear);
    auto const& rows = found->second;
    for (std::int64_t i = 0; i < height && i < static_cast<std::int64_t>(rows.size()); ++i) {
        auto const characters = platform::characters(rows[static_cast<std::size_t>(i)]);
        for (std::int64_t j = 0; j < width && j < static_cast<std::int64_t>(characters.size()); ++j) {
            auto color = lookup.find(characters[static_cast<std::size_t>(j)]);
            if (color != lookup.end())
                result.paint(color->second, j, i);
        }
    }
    return result;
}

// Plays the animation in a loop: with fps 8 and three frames, time 0.5 gives step 4, and 4 mod 3 =
// 1 picks the second frame. Negative and NaN times count as 0.
std::optional<std::string> PixelSprite::frameName(std::string const& animationName, double time) const
{
    auto found = animations.find(animationName);
    if (found == animations.end() || found->second.frames.empty())
        return std::nullopt;
    auto const& list = found->second.frames;
    double const n = static_cast<double>(list.size());
    double const t = std::isnan(time) ? 0 : std::max(time, 0.0);
    // The remainder is taken in double because the step number may exceed the integer range. An
    // infinite product makes fmod return NaN, which fails the range test below and so is not cast
    // to an index.
    double const position = std::fmod(std::floor(t * found->second.fps), n);
    // A time too large for its product to mean anything plays the last frame.
    std::size_t index = list.size() - 1;
    if (position >= 0 && position < n)
        index = std::min(list.size() - 1, static_cast<std::size_t>(position));
    return list[index];
}

// Goes by the "." characters alone, so a palette colour with alpha 0 still counts as ink. A blank
// frame returns its full row count; an unknown frame returns 0, the same as one with ink in its
// last row.
std::int64_t PixelSprite::transparentRowsAtBottom(std::string const& frame) const
{
    auto found = frames.find(frame);
    if (found == frames.end())
        return 0;
    std::int64_t count = 0;
    for (auto row = found->second.rbegin(); row != found->second.rend(); ++row) {
        if (row->find_first_not_of('.') != std::string::npos)
            break;
        ++count;
    }
    return count;
}

namespace {

// Reads well-formed sprite lists straight from the parser's events. Anything
// it does not expect (a parse error, a missing or mistyped value, a key given
// twice, a number written as 34.0) makes it give up, and the caller reads the
// text again through the ordinary decoder, which reports the error.
class SpriteListReader {
public:
    // back() is the sprite being read. After a failed parse the list may end in an incomplete one.
    std::vector<PixelSprite> sprites;

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(std::int64_t value) { return integer(value); }
    bool number_unsigned(std::uint64_t value)
    {
        // Larger values would not fit the signed fields; scalar accepts them just where the value
        // is ignored.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return scalar();
        return integer(static_cast<std::int64_t>(value));
    }
    bool number_float(double value, std::string const&)
    {
        // fps is the one field that takes a fraction, so a float for width or height ends the fast
        // path.
        if (m_state == State::animation && m_key == "fps")
            return take(Field::fps, [&] { m_animation.fps = value; });
        return scalar();
    }
    bool binary(platform::Json::binary_t&) { return false; }

    bool string(std::string& value)
    {
        switch (m_state) {
        case State::sprite:
            if (m_key == "name")
                return take(Field::name, [&] { sprites.back().name = std::move(value); });
            return scalar();
        case State::palette: {
            auto color = RGBAColor::fromHex(value);
            // An unreadable colour or a repeated palette key returns false, which stops the
            // parser.
            return color && sprites.back().palette.emplace(m_key, *color).second;
        }
        case State::rows:
            m_rows.push_back(std::move(value));
            return true;
        case State::animationFrames:
            m_animation.frames.push_back(std::move(value));
            return true;
        case State::skip:
            return true;
        default:
            return scalar();
        }
    }

    bool start_object(std::size_t)
    {
        switch (m_state) {
        case State::list:
            sprites.emplace_back();
            m_seen = 0;
            return enter(State::sprite);
        case State::sprite:
            // claim marks the key as seen before the state is entered, so a second palette is
            // refused instead of being merged into the first.
            if (m_key == "palette")
                return claim(Field::palette) && enter(State::palette);
            if (m_key == "frames")
                return claim(Field::frames) && enter(State::frames);
            if (m_key == "animations")
                return claim(Field::animations) && enter(State::animations);
            return skip();
        case State::animations:
            // Both are reset for each animation; fields seen in the previous one would otherwise
            // count for this one.
            m_animation = {};
            m_animationSeen = 0;
            return enter(State::animation);
        case State::skip:
            ++m_skipDepth;
            return true;
        case State::animation:
            return m_key == "frames" || m_key == "fps" ? false : skip();
        default:
            return false;
        }
    }

    bool end_object()
    {
        switch (m_state) {
        case State::sprite:
            // Each stored or claimed field sets its bit, so a sprite that lacks one is refused
            // here and the text goes to the ordinary decoder.
            if (m_seen != allFields)
                return false;
            return leave();
        case State::animation:
            if (m_animationSeen != ((1u << Field::fps) | (1u << Field::animationFrames)))
                return false;
            if (!sprites.back().animations.emplace(m_animationName, std::move(m_animation)).second)
                return false;
            return leave();
        case State::skip:
            return unskip();
        default:
            return leave();
        }
    }

    bool start_array(std::size_t)
    {
        switch (m_state) {
        // The text must start with an array; an object or a plain value at the top is refused.
        case State::top:
            return enter(State::list);
        case State::frames:
            m_rows.clear();
            m_frameName = m_key;
            return enter(State::rows);
        case State::animation:
            // The empty store just marks the list as seen; its strings arrive later through
            // string().
            if (m_key == "frames")
                return take(Field::animationFrames, [] {}) && enter(State::animationFrames);
            return m_key == "fps" ? false : skip();
        case State::sprite:
            return m_key == "name" || m_key == "width" || m_key == "height" || m_key == "palette" || m_key == "frames" || m_key == "animations"
                ? false
                : skip();
        case State::skip:
            ++m_skipDepth;
            return true;
        default:
            return false;
        }
    }

    bool end_array()
    {
        switch (m_state) {
        case State::rows:
            if (!sprites.back().frames.emplace(m_frameName, std::move(m_rows)).second)
                return false;
            m_rows = {};
            return leave();
        case State::skip:
            return unskip();
        default:
            return leave();
        }
    }

    // Inside "animations" the key is the animation's name. It is saved apart because the "fps" and
    // "frames" keys that follow overwrite m_key before end_object needs the name.
    bool key(std::string& key)
    {
        if (m_state == State::animations)
            m_animationName = key;
        m_key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&) { return false; }

    // m_started tells a completed list from the initial state, which looks the same otherwise. An
    // empty array counts as finished.
    bool finished() const { return m_state == State::top && m_stack.empty() && m_started; }

private:
    enum class State { top, list, sprite, palette, frames, rows, animations, animation, animationFrames, skip };
    // The order matters: take records fps and what follows it in the animation's mask, and the
    // fields before it in the sprite's. A new sprite field has to stand before fps, and must join
    // allFields to be required.
    enum Field : unsigned { name, width, height, palette, frames, animations, fps, animationFrames };
    static constexpr unsigned allFields = (1u << name) | (1u << width) | (1u << height) | (1u << palette) | (1u << frames) | (1u << animations);

    bool enter(State next)
    {
        m_started = true;
        m_stack.push_back(m_state);
        m_state = next;
        return true;
    }

    bool leave()
    {
        if (m_stack.empty())
            return false;
        m_state = m_stack.back();
        m_stack.pop_back();
        return true;
    }

    // The depth starts at 1 for the container just opened. For [[1], 2] under an ignored key it
    // runs 1, 2, 1, 0, and at 0 unskip returns to the enclosing state.
    bool skip()
    {
        m_skipDepth = 1;
        return enter(State::skip);
    }

    bool unskip() { return --m_skipDepth > 0 || leave(); }

    bool claim(Field field) { return take(field, [] {}); }

    // Refuses a field already seen in the current record before store runs, so a repeated key
    // cannot overwrite the first value.
    template<class F>
    bool take(Field field, F&& store)
    {
        unsigned& seen = field >= fps ? m_animationSeen : m_seen;
        if (seen & (1u << field))
            return false;
        seen |= 1u << field;
        store();
        return true;
    }

    bool integer(std::int64_t value)
    {
        if (m_state == State::sprite && m_key == "width")
            return take(Field::width, [&] { sprites.back().width = value; });
        if (m_state == State::sprite && m_key == "height")
            return take(Field::height, [&] { sprites.back().height = value; });
        // An fps written as a whole number arrives here and not in number_float.
        if (m_state == State::animation && m_key == "fps")
            return take(Field::fps, [&] { m_animation.fps = static_cast<double>(value); });
        return scalar();
    }

    // A value of a key the record does not read is ignored; any other
    // scalar is out of place.
    bool scalar()
    {
        if (m_state == State::skip)
            return true;
        // Suitable values are picked out before this point, so a known key that gets here has a
        // value of the wrong type or range.
        if (m_state == State::sprite)
            return !(m_key == "name" || m_key == "width" || m_key == "height" || m_key == "palette" || m_key == "frames" || m_key == "animations");
        if (m_state == State::animation)
            return !(m_key == "fps" || m_key == "frames");
        return false;
    }

    State m_state = State::top;
    // States of the enclosing containers, the nearest one last; leave returns to it.
    std::vector<State> m_stack;
    bool m_started = false;
    int m_skipDepth = 0;
    // Keys inside skipped values overwrite this too. That does no harm, as the next value in the
    // enclosing object brings its own key first.
    std::string m_key;
    unsigned m_seen = 0;
    unsigned m_animationSeen = 0;
    std::string m_frameName;
    std::vector<std::string> m_rows;
    std::string m_animationName;
    SpriteAnimation m_animation;
};

}

// sax_parse returns false as soon as a handler does. The partly filled reader is then dropped and
// the whole text read again, so the reader does not have to explain a failure. Neither path
// validates the sprites.
std::vector<PixelSprite> PixelSprite::decodeList(std::string_view json)
{
    SpriteListReader reader;
    if (platform::Json::sax_parse(json.begin(), json.end(), &reader) && reader.finished())
        return std::move(reader.sprites);
    return platform::decodeJson<std::vector<PixelSprite>>(json);
}

// Reads the same six keys as SpriteListReader. A new field has to go into both, or the result
// would depend on which path read the text.
PixelSprite PixelSprite::decode(platform::Decoder const& d)
{
    PixelSprite sprite;
    sprite.name = d.required<std::string>("name");
    sprite.width = d.required<std::int64_t>("width");
    sprite.height = d.required<std::int64_t>("height");
    sprite.palette = d.required<std::map<std::string, RGBAColor>>("palette");
    sprite.frames = d.required<std::map<std::string, std::vector<std::string>>>("frames");
    sprite.animations = d.required<std::map<std::string, SpriteAnimation>>("animations");
    return sprite;
}

// Writes the six keys that decode requires, so a new field belongs here as well.
void PixelSprite::encode(platform::Encoder& e) const
{
    e.set("name", name);
    e.set("width", width);
    e.set("height", height);
    e.set("palette", palette);
    e.set("frames", frames);
    e.set("animations", animations);
}

// Takes both names as they come; SpriteLibrary::hasFrame can tell whether they exist.
SpriteReference SpriteReference::decode(platform::Decoder const& d)
{
    return { d.required<std::string>("sprite"), d.required<std::string>("frame") };
}

void SpriteReference::encode(platform::Encoder& e) const
{
    e.set("sprite", sprite);
    e.set("frame", frame);
}

// Copies the list so that the caller's sprites stay intact, then hands the copy to the moving
// constructor.
SpriteLibrary::SpriteLibrary(std::vector<PixelSprite> const& list)
    : SpriteLibrary(std::vector<PixelSprite>(list))
{
}

// Each sprite is validated before it is stored. An invalid sprite or a repeated name throws out of
// the constructor, so no partly filled library results.
SpriteLibrary::SpriteLibrary(std::vector<PixelSprite>&& list)
{
    for (auto& sprite : list) {
        sprite.validate();
        // Without this test emplace would silently keep the first sprite and drop the second.
        if (sprites.contains(sprite.name))
            throw ContentError::invalidSprite(sprite.name, "is defined twice");
        // The key gets its own copy, since the sprite's name moves away together with the sprite.
        auto name = sprite.name;
        sprites.emplace(std::move(name), std::move(sprite));
    }
}

SpriteLibrary SpriteLibrary::fromJson(std::string_view json)
{
    return SpriteLibrary(PixelSprite::decodeList(json));
}

// Returns null for an unknown name. The pointer refers to the library's own sprite, so it must not
// be used after the library is gone.
PixelSprite const* SpriteLibrary::operator[](std::string const& name) const
{
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

// An unknown sprite gives false, just like a missing frame.
bool SpriteLibrary::hasFrame(std::string const& sprite, std::string const& frame) const
{
    auto const* found = (*this)[sprite];
    return found && found->frames.contains(frame);
}

}
