#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavras {

// The short readings shared by the menu bar, widget faces and Dock tiles:
// fixed English, "." as decimal separator, no grouping.
namespace WidgetText {

// "0%" ... "100%".
std::string percent(double fraction);
// Decimal units: "999 B", "1.5 KB", "100 KB", "1.0 MB".
std::string bytes(double count);
// "1.5 MB/s".
std::string rate(double bytesPerSecond);
// The trimmed text, or as many whole words as fit before "…" within
// `limit` characters. Throws std::invalid_argument for a limit below 1.
std::string excerpt(std::string_view text, int limit);
// "45 min", "1 h 05 min".
std::string duration(std::int64_t minutes);

}

}
