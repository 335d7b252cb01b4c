// libFuzzer entry: the settings record as the app stores it. Any input is
// either no object or a record that keeps the reader's invariants, and its
// written form is a fixed point from the first writing on.
#include "Platform/Json.hpp"
#include "TavraKit/AppSettings.hpp"
#include "TavraKit/MediaReference.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Aborts instead of returning, so that libFuzzer records the input as a crash. The detail is
// printed as a C string and stops at its first zero byte.
void check(bool holds, char const* what, std::string const& detail)
{
    if (!holds) {
        std::fprintf(stderr, "settings check failed: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
}

// A fixed home folder and region keep decoding independent of the machine; the icon folder check
// below relies on this same path.
tavras::UserFacts const facts { [] { return std::string("/Users/ana"); }, [] { return std::optional<std::string>("NZ"); } };

tavras::AppSettings readText(std::string const& text)
{
    auto const json = tavras::platform::Json::parse(text);
    return tavras::AppSettings::decode(tavras::platform::Decoder(json), facts);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace tavras;
    // The input has no terminating zero, so the length is passed; zero bytes inside it are kept.
    std::string const text(reinterpret_cast<char const*>(data), size);
    AppSettings first;
    try {
        // Refused input is a normal outcome for these two exception types; another type would
        // escape and end the run as a crash.
        first = readText(text);
    } catch (platform::DecodingError const&) {
        return 0;
    } catch (platform::Json::exception const&) {
        return 0;
    }
    // Written as bounds that must hold, so a NaN fails too.
    check(first.soundVolume >= 0 && first.soundVolume <= 1, "sound volume", text);
    check(first.focusDimAmount >= 0.1 && first.focusDimAmount <= 0.8, "focus dim", text);
    check(first.appIcon == "logo" || first.appIcon == "custom", "app icon", text);
    check(!first.appIconFile || MediaReference::isSafeFileName(*first.appIconFile), "app icon file", text);
    check(!first.screenSaverLookID || !first.screenSaverLookID->empty(), "screen saver look", text);
    check(first.extraIconFolders.size() <= AppSettings::maxExtraIconFolders, "icon folders", text);
    // The slash at the end rules out the home folder itself and a neighbour whose name merely
    // begins the same.
    check(std::ranges::all_of(first.extraIconFolders, [](auto const& path) { return path.starts_with("/Users/ana/"); }), "icon folder outside home", text);
    check(first.countdowns.size() <= Countdown::maxCount && std::ranges::all_of(first.countdowns, [](auto const& c) { return c.isValid(); }),
        "countdowns", text);
    // Sorted with no equal neighbours means strictly ascending: 1, 1, 2 passes the first half and
    // fails the second.
    check(std::ranges::is_sorted(first.quickToggles) && std::ranges::adjacent_find(first.quickToggles) == first.quickToggles.end(), "toggles", text);
    check(first.menuBarTintEnabled == first.menuBarDecorationEnabled && first.menuBarTintEnabled == first.notchDecorationEnabled, "menu bar", text);
    // Clamping must change nothing, which shows the values were already within range after
    // decoding.
    check(first.focusTimer == first.focusTimer.clamped(), "focus timer", text);
    check(first.tavrasDock == first.tavrasDock.followingMacDock(), "mac dock values", text);

    auto const once = platform::toJson(first).dump();
    auto const twice = platform::toJson(readText(once)).dump();
    // These readings are outside the try block, so written text that the reader refuses also ends
    // the run. The comparison is between the second and third texts.
    auto const thrice = platform::toJson(readText(twice)).dump();
    check(twice == thrice, "writing, reading and writing again differs", twice + "\n" + thrice);
    return 0;
}
