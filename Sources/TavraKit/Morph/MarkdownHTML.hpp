#pragma once

#include <string>
#include <string_view>

namespace tavras {

// Markdown as a self-contained page: a strict content policy, a small
// style sheet, and a body from a small subset of Markdown. Everything not
// recognised is shown as escaped text; only safe addresses become links.
namespace MarkdownHTML {

inline constexpr std::string_view contentPolicy = "default-src 'none'; style-src 'unsafe-inline'; img-src data:";
// Block quotes nest at most this deep; further ">" marks are text.
inline constexpr int deepestQuote = 16;

std::string page(std::string_view markdown, std::string_view title);
std::string body(std::string_view markdown);
// Code spans, escaping, bold, italic and links of one line.
std::string inlineText(std::string_view text);
// Relative addresses and http, https and mailto.
bool isSafeLink(std::string_view url);
// "&", "<", ">", the double and the single quote as entities.
std::string escaped(std::string_view text);

}

}
