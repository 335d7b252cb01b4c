/*
 * Names, checks, reads and writes the steps of a quick action. The kind decides whether the text,
 * the position, the seconds or nothing else matters, and the checking, reading and writing
 * switches must agree on that. Reading only demands the right form; whether a value is usable is a
 * separate test, which the reading of an action applies to drop bad steps. Web links go through
 * one function that both completes and judges what was typed.
 */
#include "TavraKit/Tools/QuickStep.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

namespace {

constexpr std::size_t maxPathLength = 1024;
constexpr std::size_t maxIDLength = 200;
constexpr std::size_t maxLinkLength = 2048;

bool isFilePath(std::string_view path)
{
    // Parent steps are refused inside the path and at its end, while dots within a name, as in
    // "/a..b/c", pass. The cheap byte size is tried before characters are counted.
    return path.starts_with('/') && path.find("/../") == std::string_view::npos && !path.ends_with("/..")
        && (path.size() <= maxPathLength || platform::characterCount(path) <= maxPathLength);
}

bool isID(std::string_view id)
{
    return !id.empty() && (id.size() <= maxIDLength || platform::characterCount(id) <= maxIDLength);
}

}

// There is no default label, so a compiler can warn when a new kind has no title; the empty text
// covers a value outside the enumeration.
std::string_view title(QuickStep::Kind kind)
{
    using enum QuickStep::Kind;
    switch (kind) {
    case openApp: return "Open an app";
    case openURL: return "Open a website";
    case openFile: return "Open a file or folder";
    case quitApp: return "Quit an app";
    case hideApp: return "Hide an app";
    case applyLayout: return "Restore window layout";
    case snapWindow: return "Snap front window";
    case switchScene: return "Switch scene";
    case startFocus: return "Start the focus timer";
    case toggleDarkMode: return "Switch light and dark mode";
    case runShortcut: return "Run a Shortcut";
    case wait: return "Wait";
    }
    return {};
}

std::string_view symbol(QuickStep::Kind kind)
{
    using enum QuickStep::Kind;
    switch (kind) {
    case openApp: return "app.badge";
    case openURL: return "globe";
    case openFile: return "folder";
    case quitApp: return "xmark.app";
    case hideApp: return "eye.slash";
    case applyLayout: return "rectangle.split.2x1";
    case snapWindow: return "rectangle.lefthalf.filled";
    case switchScene: return "photo.on.rectangle";
    case startFocus: return "scope";
    case toggleDarkMode: return "circle.lefthalf.filled";
    case runShortcut: return "square.stack.3d.up";
    case wait: return "hourglass";
    }
    return {};
}

bool QuickStep::isValid() const
{
    switch (kind) {
    case Kind::openApp:
    case Kind::quitApp:
    case Kind::hideApp:
        // The ending is compared exactly, so an app path with a slash after ".app" does not pass.
        return isFilePath(value) && value.ends_with(".app");
    case Kind::openFile:
        return isFilePath(value);
    case Kind::openURL:
        // Uses the same function that makes the link, so a step is valid exactly when a link can
        // be made from it.
        return webLink(value).has_value();
    case Kind::applyLayout:
    case Kind::switchScene:
        return isID(value);
    case Kind::runShortcut:
        // Blanks alone are refused, but blanks around a name count toward its length.
        return !platform::trimmedWhitespace(value).empty() && platform::characterCount(value) <= maxIDLength;
    case Kind::wait:
        // Both bounds are allowed, and a NaN fails since each comparison with it is false.
        return seconds >= minWait && seconds <= maxWait;
    case Kind::snapWindow:
    case Kind::startFocus:
    case Kind::toggleDarkMode:
        return true;
    }
    return false;
}

// Turns typed text into a link, or gives nothing when it cannot serve as one. The order matters:
// length and blanks are judged on the typed text, scheme and host on the parsed link.
std::optional<platform::URL> QuickStep::webLink(std::string_view typed)
{
    auto text = platform::trimmed(typed);
    if (text.empty() || (text.size() > maxLinkLength && platform::characterCount(text) > maxLinkLength))
        return std::nullopt;
    if (std::ranges::any_of(platform::scalars(text), platform::isWhitespace))
        return std::nullopt;
    if (text.find("://") == std::string::npos && !text.starts_with("mailto:"))
        text = "https://" + text;
    auto url = platform::URL::parse(text);
    if (!url)
        return std::nullopt;
    auto const scheme = url->scheme();
    if (!scheme)
        return std::nullopt;
    // Schemes do not depend on case, so "FILE" must be refused just like "file".
    auto const lower = platform::lowercased(*scheme);
    if (lower == "file" || lower == "javascript" || lower == "data")
        return std::nullopt;
    if (lower == "http" || lower == "https") {
        auto const host = url->host();
        // A web host needs a dot, so a lone word such as "printer" is refused; "localhost" is the
        // one exception. Other schemes skip this test.
        if (!host || (host->find('.') == std::string::npos && *host != "localhost"))
            return std::nullopt;
    }
    return url;
}

QuickStep QuickStep::decode(platform::Decoder const& d)
{
    auto const kind = platform::fromRawValue<Kind>(d.required<std::string>("kind"));
    // The switch below reads the kind without another test and so depends on this call not
    // returning.
    if (!kind)
        d.at("kind").corrupted("Unknown step");
    switch (*kind) {
    case Kind::snapWindow: {
        // The position shares the "value" key with the text kinds but is checked at once, so an
        // unknown one fails the step here.
        auto const position = platform::fromRawValue<SnapPosition>(d.required<std::string>("value"));
        if (!position)
            d.at("value").corrupted("Unknown position");
        return snapWindow(*position);
    }
    case Kind::wait:
        // Any number is accepted here; the limits of a wait are applied by the validity test.
        return wait(d.required<double>("seconds"));
    case Kind::startFocus:
    case Kind::toggleDarkMode:
        return plain(*kind);
    // Covers every kind that carries text. A new kind lands here and in the matching branch of the
    // writer unless both get a case for it.
    default:
        return withText(*kind, d.required<std::string>("value"));
    }
}

void QuickStep::encode(platform::Encoder& e) const
{
    // Only the field that belongs to the kind is written after this, so values left over in the
    // others are not stored.
    e.set("kind", std::string(platform::rawValue(kind)));
    switch (kind) {
    case Kind::snapWindow:
        e.set("value", std::string(platform::rawValue(position)));
        break;
    case Kind::wait:
        e.set("seconds", seconds);
        break;
    case Kind::startFocus:
    case Kind::toggleDarkMode:
        break;
    default:
        e.set("value", value);
    }
}

}
