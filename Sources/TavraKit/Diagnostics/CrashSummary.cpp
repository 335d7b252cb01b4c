/*
 * Boils a crash text down to a few display strings. The text is cut at its first line feed and
 * both halves must parse as JSON objects; from there on, a key that is absent or of the wrong type
 * just yields an empty result. The thread and image lists hold pointers into the parsed body, so
 * the body must outlive them and stay unchanged. Indices read from the report are checked against
 * those lists before use.
 */
#include "TavraKit/Diagnostics/CrashSummary.hpp"

#include "Platform/Json.hpp"

namespace tavras {

namespace {

using platform::Json;

// Valid JSON of another kind, such as an array, gives nothing, just like undecodable text.
// Exceptions other than DecodingError pass through.
std::optional<Json> parsedObject(std::string_view text)
{
    try {
        auto json = platform::parseJson(text);
        if (json.is_object())
            return json;
    } catch (platform::DecodingError const&) {
    }
    return std::nullopt;
}

Json const* member(Json const& object, char const* key)
{
    auto const found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> stringMember(Json const& object, char const* key)
{
    auto const* value = member(object, key);
    if (value && value->is_string())
        return value->get<std::string>();
    return std::nullopt;
}

// Only JSON integers count: 1.0 is no index here.
std::optional<std::int64_t> integerMember(Json const& object, char const* key)
{
    auto const* value = member(object, key);
    if (!value)
        return std::nullopt;
    // Unsigned goes first because is_number_integer is true for unsigned values too, and one above
    // the int64 maximum must be refused, not wrapped to a negative.
    if (value->is_number_unsigned()) {
        auto const v = value->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    return std::nullopt;
}

// One element that is not an object empties the whole list. Skipping it would shift the later
// ones, and imageIndex or faultingThread would then pick the wrong entry.
std::vector<Json const*> objectList(Json const& object, char const* key)
{
    std::vector<Json const*> result;
    auto const* value = member(object, key);
    if (!value || !value->is_array())
        return result;
    for (auto const& element : *value) {
        if (!element.is_object())
            return {};
        result.push_back(&element);
    }
    return result;
}

// The index wins when it is in range; with 3 threads, 3 or -1 falls through to the first thread
// marked as triggered. A null result leaves the frames empty.
Json const* crashedThread(Json const& body, std::vector<Json const*> const& threads)
{
    if (auto const n = integerMember(body, "faultingThread"); n && *n >= 0 && static_cast<std::uint64_t>(*n) < threads.size())
        return threads[static_cast<std::size_t>(*n)];
    for (auto const* thread : threads) {
        auto const* triggered = member(*thread, "triggered");
        if (triggered && triggered->is_boolean() && triggered->get<bool>())
            return thread;
    }
    return nullptr;
}

// Image "Kit", symbol "run" and location 24 give "Kit  run + 24". Without a symbol the location is
// dropped as well.
std::string frameText(Json const& frame, std::vector<Json const*> const& images)
{
    std::string image = "???";
    if (auto const i = integerMember(frame, "imageIndex"); i && *i >= 0 && static_cast<std::uint64_t>(*i) < images.size()) {
        if (auto name = stringMember(*images[static_cast<std::size_t>(*i)], "name"))
            image = std::move(*name);
    }
    std::string symbol = "(no symbol)";
    if (auto named = stringMember(frame, "symbol")) {
        symbol = std::move(*named);
        if (auto const location = integerMember(frame, "symbolLocation"))
            symbol += " + " + std::to_string(*location);
    }
    return image + "  " + symbol;
}

}

std::optional<CrashSummary> CrashSummary::parse(std::string_view ips)
{
    auto const lineFeed = ips.find('\n');
    if (lineFeed == std::string_view::npos)
        return std::nullopt;
    auto const header = parsedObject(ips.substr(0, lineFeed));
    if (!header)
        return std::nullopt;
    auto const body = parsedObject(ips.substr(lineFeed + 1));
    if (!body)
        return std::nullopt;

    CrashSummary summary;
    if (auto const* exception = member(*body, "exception"); exception && exception->is_object()) {
        // A signal without a type still shows, as "unknown (SIGSEGV)".
        auto text = stringMember(*exception, "type").value_or("unknown");
        if (auto const signal = stringMember(*exception, "signal"))
            text += " (" + *signal + ")";
        summary.exception = std::move(text);
    }
    auto const images = objectList(*body, "usedImages");
    auto const threads = objectList(*body, "threads");
    if (auto const* thread = crashedThread(*body, threads)) {
        for (auto const* frame : objectList(*thread, "frames")) {
            if (summary.frames.size() == frameLimit)
                break;
            summary.frames.push_back(frameText(*frame, images));
        }
    }
    summary.date = stringMember(*header, "timestamp");
    summary.appVersion = stringMember(*header, "app_version");
    summary.osVersion = stringMember(*header, "os_version");
    return summary;
}

}
