#include "TavraKit/Morph/MarkdownHTML.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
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

// The first position at or after a start where a test holds. Asked with
// starts that never go back, it reads the text once in all, so a line full
// of marks that never close costs no more than one without them.
template<class Test>
class Ahead {
public:
    Ahead(std::string_view text, Test test)
        : m_text(text)
        , m_test(std::move(test))
    {
    }

    std::size_t from(std::size_t start)
    {
        if (m_found != std::string_view::npos && m_found >= start)
            return m_found;
        if (m_scanned && m_found == std::string_view::npos)
            return m_found;
        m_scanned = true;
        for (m_found = start; m_found < m_text.size(); ++m_found) {
            if (m_test(m_found))
                return m_found;
        }
        m_found = std::string_view::npos;
        return m_found;
    }

private:
    std::string_view m_text;
    Test m_test;
    std::size_t m_found = std::string_view::npos;
    bool m_scanned = false;
};

// What emphasis cannot span, as "." in its rules does not match it:
// U+000A to U+000D, U+0085, U+2028, U+2029.
bool endsLine(std::string_view text, std::size_t at)
{
    return platform::isNewline(platform::scalarAt(text, at).scalar);
}

// A piece of one line's inline markup: escaped text, or an element holding
// pieces (a link keeps its escaped address in `text`).
struct Span {
    std::string_view tag;
    std::string text;
    bool safe = false;
    // A link whose label holds a line end, which emphasis cannot reach across.
    bool holdsLineEnd = false;
    std::vector<Span> inside;
};

using Spans = std::vector<Span>;

void appendText(Spans& spans, std::string_view text)
{
    if (text.empty())
        return;
    if (!spans.empty() && spans.back().tag.empty()) {
        spans.back().text += text;
        return;
    }
    Span span;
    span.text = std::string(text);
    spans.push_back(std::move(span));
}

// For every position, the ")" that closes the parentheses opened from there
// on, found for the whole text at once.
std::vector<std::size_t> closingParentheses(std::string_view text)
{
    auto const size = static_cast<std::ptrdiff_t>(text.size());
    std::vector<std::ptrdiff_t> depth(text.size() + 1, size);
    for (std::size_t i = 0; i < text.size(); ++i)
        depth[i + 1] = depth[i] + (text[i] == '(') - (text[i] == ')');
    std::vector<std::size_t> nearest(2 * text.size() + 1, std::string_view::npos);
    std::vector<std::size_t> closing(text.size() + 1, std::string_view::npos);
    for (auto at = text.size(); at-- > 0;) {
        auto const level = static_cast<std::size_t>(depth[at]);
        if (text[at] == ')')
            nearest[level] = at;
        closing[at] = nearest[level];
    }
    return closing;
}

// Links as written, before any emphasis: "[label](address)", the label
// without "]", the address without white space and ending at the ")" that
// closes its own parentheses (or, when they do not balance, at the first).
Spans linked(std::string_view text)
{
    Spans spans;
    Ahead labelEnd(text, [&](std::size_t at) { return text[at] == ']'; });
    Ahead firstClose(text, [&](std::size_t at) { return text[at] == ')'; });
    Ahead space(text, [&](std::size_t at) { return platform::hasWhiteSpaceProperty(platform::scalarAt(text, at).scalar); });
    std::vector<std::size_t> closing;
    std::size_t copied = 0;
    std::size_t from = 0;
    for (std::size_t open; (open = text.find('[', from)) != std::string_view::npos;) {
        auto const close = labelEnd.from(open + 1);
        if (close == std::string_view::npos)
            break;
        // Every "[" before this "]" shares its label's end, so none of them can start a link either.
        from = close + 1;
        auto const address = close + 2;
        if (close == open + 1 || address > text.size() || text[close + 1] != '(')
            continue;
        if (closing.empty())
            closing = closingParentheses(text);
        auto const limit = std::min(text.size(), space.from(address));
        auto end = closing[address];
        if (end >= limit)
            end = firstClose.from(address);
        if (end >= limit || end == address)
            continue;
        appendText(spans, text.substr(copied, open - copied));
        Span link;
        link.tag = "a";
        link.text = std::string(text.substr(address, end - address));
        link.safe = MarkdownHTML::isSafeLink(link.text);
        auto const label = text.substr(open + 1, close - open - 1);
        for (std::size_t at = 0; at < label.size() && !link.holdsLineEnd; ++at)
            link.holdsLineEnd = endsLine(label, at);
        appendText(link.inside, label);
        spans.push_back(std::move(link));
        copied = end + 1;
        from = end + 1;
    }
    appendText(spans, text.substr(copied));
    return spans;
}

// One emphasis rule, as its lazy regular expression "marks(.+?)marks" reads
// it; `outsideWords` adds "(?<![A-Za-z0-9])" before and "(?![A-Za-z0-9])" after.
struct Emphasis {
    std::string_view marks;
    std::string_view tag;
    bool outsideWords = false;
};

constexpr Emphasis emphasisRules[] = {
    { "**", "strong", false },
    { "__", "strong", false },
    { "*", "em", false },
    { "_", "em", true },
};

// The rule's matches in one element's text, where each element inside
// stands as one character ("<", or ">" when it holds a line end): as the
// regular expression finds them from left to right.
std::vector<std::pair<std::size_t, std::size_t>> emphasisMatches(std::string_view view, Emphasis const& rule)
{
    auto const marked = [&](std::size_t at) { return view.substr(at).starts_with(rule.marks); };
    auto const closes = [&](std::size_t at) {
        auto const after = at + rule.marks.size();
        return marked(at) && (!rule.outsideWords || after == view.size() || !platform::isASCIILetterOrDigit(view[after]));
    };
    Ahead closer(view, closes);
    Ahead lineEnd(view, [&](std::size_t at) { return view[at] == '>' || endsLine(view, at); });
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t at = 0; at < view.size();) {
        if (!marked(at) || (rule.outsideWords && at > 0 && platform::isASCIILetterOrDigit(view[at - 1]))) {
            ++at;
            continue;
        }
        auto const content = at + rule.marks.size();
        auto const close = closer.from(content + 1);
        if (close == std::string_view::npos)
            break;
        if (lineEnd.from(content) < close) {
            ++at;
            continue;
        }
        found.emplace_back(at, close);
        at = close + rule.marks.size();
    }
    return found;
}

// Emphasis inside each element first, then among the element's own pieces,
// so that what it wraps is always whole: no tag is left open or crossed.
void emphasise(Spans& spans, Emphasis const& rule)
{
    std::string view;
    Spans elements;
    for (auto& span : spans) {
        if (span.tag.empty()) {
            view += span.text;
            continue;
        }
        emphasise(span.inside, rule);
        view += span.holdsLineEnd ? '>' : '<';
        elements.push_back(std::move(span));
    }
    auto next = elements.begin();
    auto const add = [&](Spans& into, std::size_t from, std::size_t to) {
        auto const range = std::string_view(view).substr(0, to);
        while (from < to) {
            auto const element = std::min(to, range.find_first_of("<>", from));
            appendText(into, range.substr(from, element - from));
            if (element < to)
                into.push_back(std::move(*next++));
            from = element + 1;
        }
    };
    Spans result;
    std::size_t copied = 0;
    for (auto const& [open, close] : emphasisMatches(view, rule)) {
        add(result, copied, open);
        Span wrapped;
        wrapped.tag = rule.tag;
        add(wrapped.inside, open + rule.marks.size(), close);
        result.push_back(std::move(wrapped));
        copied = close + rule.marks.size();
    }
    add(result, copied, view.size());
    spans = std::move(result);
}

void render(Spans const& spans, std::string& html)
{
    for (auto const& span : spans) {
        if (span.tag.empty()) {
            html += span.text;
        } else if (span.tag == "a" && !span.safe) {
            render(span.inside, html);
        } else {
            html += "<";
            html += span.tag;
            if (span.tag == "a")
                html += " href=\"" + span.text + "\"";
            html += ">";
            render(span.inside, html);
            html += "</";
            html += span.tag;
            html += ">";
        }
    }
}

std::string emphasised(std::string_view part)
{
    auto spans = linked(MarkdownHTML::escaped(part));
    for (auto const& rule : emphasisRules)
        emphasise(spans, rule);
    std::string html;
    render(spans, html);
    return html;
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
        // A line ends at "\n", "\r\n" or a lone "\r" (old Mac files).
        for (std::size_t i = 0; i < markdown.size(); ++i) {
            if (markdown[i] == '\r' && i + 1 < markdown.size() && markdown[i + 1] == '\n')
                continue;
            text.push_back(markdown[i] == '\r' ? '\n' : markdown[i]);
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
