/*
 * Turns HTML into a flat list of styled text runs. The raw text is first scanned for its nesting;
 * input nested too deeply skips the parser and becomes one plain run with its tags blanked out.
 * Otherwise the parsed tree is walked recursively, each element handing its children a copy of the
 * style, while all text lands in one shared run list. The end of that list decides whether a
 * space, tab or line break is still needed, so nodes must be visited in document order and the
 * runs taken last.
 */
#include "TavraKit/Morph/HTMLText.hpp"

#include "Platform/HTMLDocument.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

namespace {

using platform::HTMLNode;

bool isLineBreakScalar(char32_t c)
{
    return platform::isNewline(c);
}

// Every run of white space (the White_Space property, which is what "\s"
// matches) as one space, every other byte as it stands. A scan, since a
// search for "\s+" gives up on a run of a million spaces.
std::string collapsedWhiteSpace(std::string_view text)
{
    std::string collapsed;
    collapsed.reserve(text.size());
    bool inRun = false;
    for (std::size_t at = 0; at < text.size();) {
        auto const byte = static_cast<unsigned char>(text[at]);
        auto const [scalar, length] = byte < 0x80 ? platform::ScalarAt { byte, 1 } : platform::scalarAt(text, at);
        bool const white = platform::hasWhiteSpaceProperty(scalar);
        if (!white)
            collapsed.append(text, at, length);
        else if (!inRun)
            collapsed += ' ';
        inRun = white;
        at += length;
    }
    return collapsed;
}

bool allWhiteSpace(std::string_view text)
{
    auto const all = platform::scalars(text);
    return std::ranges::all_of(all, [](char32_t c) { return platform::hasWhiteSpaceProperty(c); });
}

// Neighbouring runs differ in look, since append extends the last run when the looks match.
class Reader {
public:
    std::vector<HTMLRun> take()
    {
        // Drops only runs that are white space throughout. A bold "a" in a paragraph loses the
        // plain "\n" run after it, but a plain "a" has already merged with its break and stays
        // "a\n".
        while (!m_runs.empty() && allWhiteSpace(m_runs.back().text))
            m_runs.pop_back();
        return std::move(m_runs);
    }

    void visit(HTMLNode const& node, HTMLRun const& style, int depth)
    {
        if (node.kind == HTMLNode::Kind::text || depth > HTMLText::deepestWalk) {
            append(wholeText(node), style, false);
            return;
        }
        if (node.kind != HTMLNode::Kind::element) {
            for (auto const& child : node.children)
                visit(child, style, depth + 1);
            return;
        }
        // Strips a namespace prefix, so "o:p" is handled as "p"; a name that ends in its colon is
        // kept whole.
        auto const colon = node.name.rfind(':');
        auto const name = platform::lowercased(colon == std::string::npos || colon + 1 == node.name.size() ? node.name : node.name.substr(colon + 1));
        if (HTMLText::dropped().contains(name))
            return;
        // A copy, so the style ends with the element. Flags are only switched on, which lets bold
        // and italic add up, while an inner "a" replaces the outer link, even with none.
        auto inner = style;
        if (name == "b" || name == "strong" || name == "th")
            inner.bold = true;
        else if (name == "i" || name == "em" || name == "cite" || name == "var")
            inner.italic = true;
        else if (name == "code" || name == "kbd" || name == "samp" || name == "tt" || name == "pre")
            inner.monospace = true;
        else if (name == "a")
            inner.link = HTMLText::keptLink(node.attribute("href"));
        else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
            inner.heading = name[1] - '0';

        // Written raw, because collapsing would turn the break into a space. Two in a row
        // therefore leave an empty line, which block breaks do not.
        if (name == "br") {
            append("\n", style, true);
            return;
        }
        bool const block = HTMLText::blocks().contains(name);
        if (block)
            breakLine();
        if (name == "li")
            append("\u2022 ", inner, true);
        // A row is a block, so its first cell begins at a line start and gets no tab; two cells
        // read "a\tb".
        if ((name == "td" || name == "th") && !m_runs.empty() && !m_runs.back().text.ends_with('\n'))
            append("\t", style, true);
        // Counted rather than flagged, so that leaving an inner "pre" does not end the outer one.
        if (name == "pre")
            ++m_pre;
        for (auto const& child : node.children)
            visit(child, inner, depth + 1);
        if (name == "pre")
            --m_pre;
        if (block)
            breakLine();
    }

private:
    // A comment's own text; an element's text leaves its comments out.
    static std::string wholeText(HTMLNode const& node)
    {
        if (node.kind == HTMLNode::Kind::text || node.kind == HTMLNode::Kind::comment)
            return node.text;
        std::string all;
        for (auto const& child : node.children) {
            if (child.kind != HTMLNode::Kind::comment)
                all += wholeText(child);
        }
        return all;
    }

    bool atLineStart() const { return m_runs.empty() || m_runs.back().text.ends_with('\n'); }

    void append(std::string_view text, HTMLRun const& style, bool raw)
    {
        std::string piece(text);
        if (!raw && m_pre == 0) {
            piece = collapsedWhiteSpace(piece);
            // Indentation between blocks shrinks to one space, is removed here at a line start,
            // and then adds no run at all.
            if (atLineStart())
                piece.erase(0, piece.find_first_not_of(' ') == std::string::npos ? piece.size() : piece.find_first_not_of(' '));
        }
        if (piece.empty())
            return;
        if (!m_runs.empty() && m_runs.back().sameLook(style)) {
            m_runs.back().text += piece;
            return;
        }
        auto run = style;
        run.text = std::move(piece);
        m_runs.push_back(std::move(run));
    }

    // Does nothing at a line start, so nested blocks opening or closing together give a single
    // break. The break has the plain look, which keeps it out of a link or heading before it.
    void breakLine()
    {
        if (m_runs.empty() || m_runs.back().text.ends_with('\n'))
            return;
        if (m_runs.back().text.ends_with(' '))
            m_runs.back().text.pop_back();
        append("\n", HTMLRun {}, true);
    }

    std::vector<HTMLRun> m_runs;
    int m_pre = 0;
};

}

std::set<std::string> const& HTMLText::dropped()
{
    static std::set<std::string> const names { "script", "style", "head", "title", "iframe", "frame", "frameset", "object", "embed", "noscript",
        "template", "svg", "math", "canvas", "video", "audio", "img", "picture", "source", "input", "select", "textarea", "button", "link", "meta",
        "base" };
    return names;
}

// Cells are absent because tabs, not line breaks, separate them.
std::set<std::string> const& HTMLText::blocks()
{
    static std::set<std::string> const names { "p", "div", "section", "article", "header", "footer", "main", "aside", "nav", "blockquote", "ul",
        "ol", "dl", "dt", "dd", "table", "tr", "pre", "hr", "h1", "h2", "h3", "h4", "h5", "h6", "li", "figure", "figcaption", "address" };
    return names;
}

std::optional<std::string> HTMLText::keptLink(std::optional<std::string_view> href)
{
    if (!href)
        return std::nullopt;
    auto const address = platform::trimmed(*href);
    auto const colon = address.find(':');
    // Without a colon there is no scheme, so relative addresses are dropped.
    if (colon == std::string::npos)
        return std::nullopt;
    auto const scheme = platform::lowercased(std::string_view(address).substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return std::nullopt;
    // Trimming reaches only the ends; an address with a line break inside is refused, not
    // repaired.
    auto const all = platform::scalars(address);
    if (std::ranges::any_of(all, isLineBreakScalar))
        return std::nullopt;
    return address;
}

namespace {

// The longest start of a tag's body made of letters and digits of any
// script, read in growing windows so that a long body costs only its name.
std::string tagName(std::string_view body)
{
    for (std::size_t window = 64;; window *= 2) {
        auto end = std::min(window, body.size());
        // Backs off UTF-8 continuation bytes (10xxxxxx), so the window never cuts a character in
        // half.
        while (end < body.size() && end > 0 && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80)
            --end;
        auto const part = body.substr(0, end);
        std::string name;
        bool ended = false;
        for (auto const& character : platform::characters(part)) {
            if (!platform::isLetter(character) && !platform::isNumber(character)) {
                ended = true;
                break;
            }
            name += character;
        }
        // A name that fills the window may go on beyond it, so it is read again from the start
        // with twice the size.
        if (ended || part.size() == body.size())
            return name;
    }
}

// Every "<" up to the next ">" as one space. A "<" with no ">" after it
// ends the search: no later one has a ">" either.
std::string tagsAsSpaces(std::string_view html)
{
    std::string result;
    result.reserve(html.size());
    std::size_t copied = 0;
    for (std::size_t open; (open = html.find('<', copied)) != std::string_view::npos;) {
        auto const close = html.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        result.append(html.substr(copied, open - copied));
        result += ' ';
        copied = close + 1;
    }
    // Copies the rest, including a "<" that never closes: "a<b>c<d" becomes "a c<d".
    result.append(html.substr(copied));
    return result;
}

}

int HTMLText::roughNesting(std::string_view html)
{
    static std::set<std::string> const voids { "br", "hr", "img", "input", "meta", "link", "area", "base", "col", "embed", "source", "track", "wbr" };
    static std::set<std::string> const siblingClosed { "p", "li", "td", "th", "tr", "dt", "dd", "option" };
    std::vector<std::string> stack;
    std::size_t deepest = 0;
    std::size_t at = 0;
    // The next ">" is kept, so that text full of "<" is scanned once.
    std::size_t nextClose = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        auto const next = at + 1;
        if (next >= html.size())
            break;
        // Moves just past the "<", not past the whole tag, so a "<" inside a tag is examined too.
        at = next;
        bool const closing = html[next] == '/';
        auto const nameStart = closing ? next + 1 : next;
        if (nextClose < nameStart)
            nextClose = std::min(html.size(), html.find('>', nameStart));
        auto const body = html.substr(nameStart, nextClose - nameStart);
        auto name = tagName(body);
        // Skips comments, doctypes and text such as "<3", whose first character is no letter.
        if (!closing && (name.empty() || !platform::isLetter(platform::prefixCharacters(name, 1))))
            continue;
        name = platform::lowercased(name);
        if (closing) {
            // Closes the latest open element of that name and everything opened after it: with
            // div, b, i open, "</b>" leaves div. A closing tag without a match changes nothing.
            auto const found = std::find(stack.rbegin(), stack.rend(), name);
            if (found != stack.rend())
                stack.erase(std::prev(found.base()), stack.end());
            continue;
        }
        if (voids.contains(name) || body.ends_with('/'))
            continue;
        // Such elements often omit their closing tag, so "<li>a<li>b" counts as depth 1, not 2.
        if (siblingClosed.contains(name) && !stack.empty() && stack.back() == name)
            stack.pop_back();
        stack.push_back(std::move(name));
        deepest = std::max(deepest, stack.size());
    }
    return static_cast<int>(std::min<std::size_t>(deepest, 1'000'000));
}

std::optional<std::vector<HTMLRun>> HTMLText::runs(std::string_view html)
{
    if (roughNesting(html) > deepestNesting) {
        auto stripped = collapsedWhiteSpace(tagsAsSpaces(html));
        auto const first = stripped.find_first_not_of(" \t");
        stripped = first == std::string::npos ? std::string() : stripped.substr(first, stripped.find_last_not_of(" \t") - first + 1);
        HTMLRun run;
        run.text = std::move(stripped);
        return std::vector<HTMLRun> { std::move(run) };
    }
    // The limit, 100, is the first depth at which visit stops descending and takes a node's whole
    // text.
    auto const root = platform::parseHTML(html, static_cast<std::size_t>(deepestWalk) + 1);
    if (!root)
        return std::nullopt;
    Reader reader;
    reader.visit(*root, HTMLRun {}, 0);
    return reader.take();
}

}
