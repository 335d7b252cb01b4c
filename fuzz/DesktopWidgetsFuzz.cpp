// libFuzzer entry: the person's widget store as the settings hold it. What
// reads must write and read back to a stable store (the first read may
// migrate, so the second and third are compared), and a display laid out
// from it places every desktop widget.
#include "Platform/Json.hpp"
#include "TavraKit/Widgets/DesktopWidgets.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool holds, char const* what, std::string const& detail)
{
    if (!holds) {
        std::fprintf(stderr, "widget store check failed: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace tavras;
    DesktopWidgets first;
    try {
        first = platform::decodeJson<DesktopWidgets>(std::string(reinterpret_cast<char const*>(data), size));
    } catch (platform::DecodingError const&) {
        return 0;
    }
    check(first.instances.size() <= DesktopWidgets::maxInstances, "too many widgets", "");
    check(first.worldClocks.size() <= DesktopWidgets::maxWorldClocks, "too many world clocks", "");
    auto const once = platform::encodeJson(first);
    auto const second = platform::decodeJson<DesktopWidgets>(once);
    auto const twice = platform::encodeJson(second);
    check(platform::decodeJson<DesktopWidgets>(twice) == second, "the second and third reads differ", twice);

    WidgetGrid const grid { { 0, 0, 1440, 900 } };
    std::vector<WidgetGrid::Request> requests;
    for (auto const& widget : second.desktopInstances()) {
        (void)DesktopWidgets::noteSize(widget.text());
        std::optional<platform::Point> topLeft;
        if (auto spot = widget.spot())
            topLeft = platform::Point { spot->x * 1440, (1 - spot->y) * 900 };
        requests.push_back(WidgetGrid::Request::make(widget.id(), widget.size(), topLeft, widget.spot() && widget.spot()->free == true));
    }
    check(grid.layout(requests, {}).size() <= requests.size(), "more frames than widgets", twice);
    return 0;
}
