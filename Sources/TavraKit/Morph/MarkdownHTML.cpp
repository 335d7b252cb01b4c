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

struct Unit;

struct Tag {
    std::string_view name;
    bool closing = false;
};

// One line's inline markup as its rules read it: the escaped text, where a
// code span or a link stands as one "<" (or ">" when it holds a line end,
// which emphasis cannot reach across) and an emphasis tag as one '"'.
// Escaped text holds none of them, so each is the next unit or tag.
struct Markup {
    std::string view;
    std::vector<Unit> units;
    std::vector<Tag> tags;
};

struct Unit {
    std::string_view tag;
    // The escaped code, or a link's escaped address.
    std::string text;
    bool safe = false;
    Markup label {};
};

bool holdsLineEnd(std::string_view view)
{
    for (std::size_t at = 0; at < view.size();) {
        auto const [scalar, length] = platform::scalarAt(view, at);
        if (scalar == '>' || platform::isNewline(scalar))
            return true;
        at += length;
    }
    return false;
}

void append(Markup& into, Unit unit)
{
    into.view += holdsLineEnd(unit.tag == "a" ? unit.label.view : unit.text) ? '>' : '<';
    into.units.push_back(std::move(unit));
}

// Code spans before anything else: the text split at backticks, every
// second part a code span unless it is the last (an unmatched backtick).
Markup coded(std::string_view text)
{
    Markup line;
    auto const parts = platform::split(text, "`");
    line.units.reserve(parts.size() / 2);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0)
            line.view += MarkdownHTML::escaped(parts[i]);
        else if (i + 1 < parts.size())
            append(line, Unit { "code", MarkdownHTML::escaped(parts[i]) });
        else
            line.view += "`" + MarkdownHTML::escaped(parts[i]);
    }
    return line;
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

// "[label](address)" at `open`: the label ends at `close`, the address at `end`.
struct LinkMatch {
    std::size_t open = 0;
    std::size_t close = 0;
    std::size_t end = 0;
};

// Links as written: the label without "]", the address without white space
// or a code span and ending at the ")" that closes its own parentheses (or,
// when they do not balance, at the first).
std::vector<LinkMatch> linkMatches(std::string_view text)
{
    Ahead labelEnd(text, [&](std::size_t at) { return text[at] == ']'; });
    Ahead firstClose(text, [&](std::size_t at) { return text[at] == ')'; });
    Ahead addressEnd(text, [&](std::size_t at) {
        return text[at] == '<' || text[at] == '>' || platform::hasWhiteSpaceProperty(platform::scalarAt(text, at).scalar);
    });
    std::vector<std::size_t> closing;
    std::vector<LinkMatch> found;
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
        auto const limit = std::min(text.size(), addressEnd.from(address));
        auto end = closing[address];
        if (end >= limit)
            end = firstClose.from(address);
        if (end >= limit || end == address)
            continue;
        found.push_back({ open, close, end });
        from = end + 1;
    }
    return found;
}

// Links before any emphasis, each a unit that takes the code spans of its label along.
Markup linked(Markup line)
{
    auto const matches = linkMatches(line.view);
    if (matches.empty())
        return line;
    Markup result;
    auto next = line.units.begin();
    std::size_t at = 0;
    auto const copy = [&](Markup& into, std::size_t to) {
        for (; at < to; ++at) {
            into.view += line.view[at];
            if (line.view[at] == '<' || line.view[at] == '>')
                into.units.push_back(std::move(*next++));
        }
    };
    for (auto const& [open, close, end] : matches) {
        copy(result, open);
        Unit link { "a", line.view.substr(close + 2, end - close - 2) };
        link.safe = MarkdownHTML::isSafeLink(link.text);
        at = open + 1;
        copy(link.label, close);
        at = end + 1;
        append(result, std::move(link));
    }
    copy(result, line.view.size());
    return result;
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

// The rule's matches in a markup's view, as the regular expression finds
// them from left to right.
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

// The marks of each match become an opening and a closing tag, so that a
// later rule sees the earlier tags as its expression would, and may cross
// them. A link's label is a line of its own.
void emphasise(Markup& line, Emphasis const& rule)
{
    for (auto& unit : line.units) {
        if (unit.tag == "a")
            emphasise(unit.label, rule);
    }
    auto const matches = emphasisMatches(line.view, rule);
    if (matches.empty())
        return;
    std::string view;
    view.reserve(line.view.size());
    std::vector<Tag> tags;
    tags.reserve(line.tags.size() + 2 * matches.size());
    auto next = line.tags.begin();
    std::size_t at = 0;
    auto const copy = [&](std::size_t to) {
        for (; at < to; ++at) {
            view += line.view[at];
            if (line.view[at] == '"')
                tags.push_back(*next++);
        }
    };
    auto const mark = [&](bool closing) {
        view += '"';
        tags.push_back({ rule.tag, closing });
        at += rule.marks.size();
    };
    for (auto const& [open, close] : matches) {
        copy(open);
        mark(false);
        copy(close);
        mark(true);
    }
    copy(line.view.size());
    line.view = std::move(view);
    line.tags = std::move(tags);
}

// Writes crossed tags nested as an HTML5 parser nests them: a closing tag
// ends the latest open element of its name, and closes the elements opened
// after it first and opens them again after it. A tag is written only once
// something follows inside it, so an element left empty is dropped.
class Writer {
public:
    explicit Writer(std::string& html)
        : m_html(html)
    {
    }

    void write(Markup const& line)
    {
        std::string_view const view = line.view;
        auto unit = line.units.begin();
        auto tag = line.tags.begin();
        for (std::size_t at = 0; at < view.size(); ++at) {
            auto const mark = std::min(view.size(), view.find_first_of("<>\"", at));
            if (mark > at) {
                openPending();
                m_html += view.substr(at, mark - at);
            }
            if (mark == view.size())
                break;
            if (view[mark] == '"')
                write(*tag++);
            else
                write(*unit++);
            at = mark;
        }
    }

private:
    struct Open {
        std::string_view tag;
        bool written = false;
    };

    void write(Unit const& unit)
    {
        openPending();
        if (unit.tag == "a" && !unit.safe) {
            Writer(m_html).write(unit.label);
            return;
        }
        m_html += "<";
        m_html += unit.tag;
        if (unit.tag == "a") {
            m_html += " href=\"" + unit.text + "\">";
            Writer(m_html).write(unit.label);
        } else {
            m_html += ">" + unit.text;
        }
        m_html += "</";
        m_html += unit.tag;
        m_html += ">";
    }

    void write(Tag const& tag)
    {
        if (!tag.closing) {
            m_open.push_back({ tag.name });
            return;
        }
        auto at = m_open.size();
        while (m_open[--at].tag != tag.name) { }
        for (auto i = m_open.size(); i-- > at;) {
            if (m_open[i].written) {
                m_html += "</";
                m_html += m_open[i].tag;
                m_html += ">";
            }
            m_open[i].written = false;
        }
        m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void openPending()
    {
        for (auto& open : m_open) {
            if (!open.written) {
                m_html += "<";
                m_html += open.tag;
                m_html += ">";
                open.written = true;
            }
        }
    }

    std::string& m_html;
    std::vector<Open> m_open;
};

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
    auto line = linked(coded(text));
    for (auto const& rule : emphasisRules)
        emphasise(line, rule);
    std::string html;
    Writer(html).write(line);
    return html;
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
