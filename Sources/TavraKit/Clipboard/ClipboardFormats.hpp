#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras {

// The pasteboard types the history knows, and which representations of a
// copy are kept when it is larger than the per-item budget.
namespace ClipboardFormats {

inline constexpr std::string_view plainText = "public.utf8-plain-text";
inline constexpr std::string_view rtf = "public.rtf";
inline constexpr std::string_view rtfd = "com.apple.flat-rtfd";
inline constexpr std::string_view html = "public.html";
inline constexpr std::string_view url = "public.url";
inline constexpr std::string_view fileURL = "public.file-url";
inline constexpr std::string_view png = "public.png";
inline constexpr std::string_view tiff = "public.tiff";
inline constexpr std::string_view color = "com.apple.cocoa.pasteboard.color";

inline constexpr std::array<std::string_view, 3> richText { rtf, rtfd, html };
inline constexpr std::array<std::string_view, 5> images { png, tiff, "public.jpeg", "public.heic", "com.compuserve.gif" };
inline constexpr std::array<std::string_view, 5> imagePreference { "public.png", "public.tiff", "public.jpeg", "public.heic", "com.compuserve.gif" };
inline constexpr std::array<std::string_view, 8> essential { plainText, rtf, html, url, fileURL, color, png, tiff };

bool isImage(std::string_view type);
bool isRichText(std::string_view type);
std::optional<std::string> pictureType(std::vector<std::string> const& among);
bool isPromise(std::string_view type);

struct Representation {
    std::string type;
    std::int64_t bytes = 0;
};

// All types when they fit the budget; else the essential non-picture types
// and the smallest picture, if those fit; else nothing.
std::optional<std::vector<std::string>> kept(std::vector<Representation> const& sizes, std::int64_t budget);

}

}
