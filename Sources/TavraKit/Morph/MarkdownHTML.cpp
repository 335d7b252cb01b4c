#include "TavraKit/Morph/MarkdownHTML.hpp"

#include "Platform/Regex.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <vector>

namespace tavras {

namespace {

constexpr std::string_view styleSheet = "body{font:16px/1.5 -apple-system,Helvetica,sans-serif;max-width:46em;margin:2em auto;padding:0 1em}"
                                        "pre,code{font-family:Menlo,monospace;font-size:90%}pre{background:#f4f4f4;padding:.8em;overflow:auto}"
                                        "blockquote{border-left:3px solid #ccc;margin-left:0;padding-left:1em;color:#555}";

std::optional<int> headingLevel(std::string_view t)
{
    auto const hashes = t.find_first_not_of('#');
    if (hashes == 0 || hashes == std::string_view::npos || hashes > 6 || t[hashes] != ' ')
        return std::nullopt;
    return static_cast<int>(hashes);
}

bool isRule(std::string_view t)
{
    std::string compact;
    for (char c : t) {
        if (c != ' ')
            compact.push_back(c);
    }
    if (compact.size() < 3 || (compact[0] != '-' && compact[0] != '*' && compact[0] != '_'))
        return false;
    return compact.find_first_not_of(compact[0]) == std::string::npos;
}

struct ListItem {
    bool ordered = false;
    std::string text;
};

std::optional<ListItem> listItem(std::string_view t)
{
    if (t.starts_with("- ") || t.starts_with("* ") || t.starts_with("+ "))
        return ListItem { false, std::string(t.substr(2)) };
    auto const dot = t.find(". ");
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    for (auto const& character : platform::characters(t.substr(0, dot))) {
        if (!platform::isNumber(character))
            return std::nullopt;
    }
    return ListItem { true, std::string(t.substr(dot + 2)) };
}

std::string links(std::string const& text)
{
    static platform::Regex const link(R"(\[([^\]]+)\]\(([^)\s]+)\))");
    auto const matches = link.matches(text);
    std::string result;
    std::size_t at = 0;
    for (auto const& match : matches) {
        result.append(text, at, match.whole.begin - at);
        auto const label = std::string_view(text).substr(match.groups[0]->begin, match.groups[0]->end - match.groups[0]->begin);
        auto const address = std::string_view(text).substr(match.groups[1]->begin, match.groups[1]->end - match.groups[1]->begin);
        if (MarkdownHTML::isSafeLink(address))
            result += "<a href=\"" + std::string(address) + "\">" + std::string(label) + "</a>";
        else
            result += label;
        at = match.whole.end;
    }
    result.append(text, at);
    return result;
}

std::string emphasised(std::string_view part)
{
    auto text = MarkdownHTML::escaped(part);
    static platform::Regex const strongStars(R"(\*\*(.+?)\*\*)");
    static platform::Regex const strongUnderscores(R"(__(.+?)__)");
    static platform::Regex const emStars(R"(\*(.+?)\*)");
    static platform::Regex const emUnderscores(R"((?<![A-Za-z0-9])_(.+?)_(?![A-Za-z0-9]))");
    text = strongStars.replacingMatchesWithTemplate(text, "<strong>$1</strong>");
    text = strongUnderscores.replacingMatchesWithTemplate(text, "<strong>$1</strong>");
    text = emStars.replacingMatchesWithTemplate(text, "<em>$1</em>");
    text = emUnderscores.replacingMatchesWithTemplate(text, "<em>$1</em>");
    return links(text);
}

class Blocks {
public:
    explicit Blocks(int depth)
        : m_depth(depth)
    {
    }

    std::string convert(std::string_view markdown)
    {
        std::string text;
        text.reserve(markdown.size());
        for (std::size_t i = 0; i < markdown.size(); ++i) {
            if (markdown[i] == '\r' && i + 1 < markdown.size() && markdown[i + 1] == '\n')
                continue;
            text.push_back(markdown[i]);
        }
        std::size_t start = 0;
        while (true) {
            auto const end = text.find('\n', start);
            line(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        if (m_code)
            writeCode();
        flushParagraph();
        flushList();
        flushQuote();
        return std::move(m_out);
    }

private:
    void line(std::string_view raw)
    {
        auto const t = platform::trimmedSpacesAndTabs(raw);
        if (m_code) {
            if (t.starts_with("```"))
                writeCode();
            else
                m_code->emplace_back(raw);
            return;
        }
        if (t.starts_with("```")) {
            flushParagraph();
            flushList();
            flushQuote();
            m_code.emplace();
            return;
        }
        if (m_depth < MarkdownHTML::deepestQuote && t.starts_with(">")) {
            flushParagraph();
            flushList();
            m_quote.emplace_back(platform::trimmedSpacesAndTabs(t.substr(1)));
            return;
        }
        flushQuote();
        if (t.empty()) {
            flushParagraph();
            flushList();
        } else if (auto const level = headingLevel(t)) {
            flushParagraph();
            flushList();
            auto const inner = t.substr(static_cast<std::size_t>(*level));
            auto const first = inner.find_first_not_of("# ");
            auto const text = first == std::string_view::npos ? std::string_view {} : inner.substr(first, inner.find_last_not_of("# ") - first + 1);
            auto const digit = std::to_string(*level);
            m_out += "<h" + digit + ">" + MarkdownHTML::inlineText(text) + "</h" + digit + ">\n";
        } else if (isRule(t)) {
            flushParagraph();
            flushList();
            m_out += "<hr>\n";
        } else if (auto item = listItem(t)) {
            flushParagraph();
            if (!m_list || m_list->ordered != item->ordered) {
                flushList();
                m_list = List { item->ordered, {} };
            }
            m_list->items.push_back(std::move(item->text));
        } else {
            flushList();
            m_paragraph.emplace_back(t);
        }
    }

    void flushParagraph()
    {
        if (m_paragraph.empty())
            return;
        m_out += "<p>" + MarkdownHTML::inlineText(platform::joined(m_paragraph, " ")) + "</p>\n";
        m_paragraph.clear();
    }

    void flushList()
    {
        if (!m_list)
            return;
        std::string const tag = m_list->ordered ? "ol" : "ul";
        m_out += "<" + tag + ">\n";
        for (auto const& item : m_list->items)
            m_out += "<li>" + MarkdownHTML::inlineText(item) + "</li>\n";
        m_out += "</" + tag + ">\n";
        m_list.reset();
    }

    void flushQuote()
    {
        if (m_quote.empty())
            return;
        m_out += "<blockquote>\n" + Blocks(m_depth + 1).convert(platform::joined(m_quote, "\n")) + "</blockquote>\n";
        m_quote.clear();
    }

    void writeCode()
    {
        std::string code;
        for (std::size_t i = 0; i < m_code->size(); ++i) {
            if (i)
                code += "\n";
            code += MarkdownHTML::escaped((*m_code)[i]);
        }
        m_out += "<pre><code>" + code + "</code></pre>\n";
        m_code.reset();
    }

    struct List {
        bool ordered = false;
        std::vector<std::string> items;
    };

    int m_depth = 0;
    std::string m_out;
    std::vector<std::string> m_paragraph;
    std::optional<List> m_list;
    std::vector<std::string> m_quote;
    std::optional<std::vector<std::string>> m_code;
};

}

std::string MarkdownHTML::escaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&#39;";
            break;
        default:
            result.push_back(c);
        }
    }
    return result;
}

bool MarkdownHTML::isSafeLink(std::string_view url)
{
    if (url.find_first_of("<>") != std::string_view::npos)
        return false;
    auto const lower = platform::lowercased(url);
    auto const colon = lower.find(':');
    if (colon == std::string::npos)
        return true;
    auto const scheme = std::string_view(lower).substr(0, colon);
    if (scheme.find_first_of("/?#") != std::string_view::npos)
        return true;
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

std::string MarkdownHTML::inlineText(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto const tick = text.find('`', start);
        parts.push_back(text.substr(start, tick == std::string_view::npos ? std::string_view::npos : tick - start));
        if (tick == std::string_view::npos)
            break;
        start = tick + 1;
    }
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool const odd = i % 2 == 1;
        if (odd && i + 1 < parts.size())
            result += "<code>" + escaped(parts[i]) + "</code>";
        else if (odd)
            result += emphasised("`" + std::string(parts[i]));
        else
            result += emphasised(parts[i]);
    }
    return result;
}

std::string MarkdownHTML::body(std::string_view markdown)
{
    return Blocks(0).convert(markdown);
}

std::string MarkdownHTML::page(std::string_view markdown, std::string_view title)
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n";
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + std::string(contentPolicy) + "\">\n";
    page += "<title>" + escaped(title) + "</title>\n";
    page += "<style>" + std::string(styleSheet) + "</style>\n";
    page += "</head><body>\n";
    page += body(markdown);
    page += "</body></html>\n";
    return page;
}

}
