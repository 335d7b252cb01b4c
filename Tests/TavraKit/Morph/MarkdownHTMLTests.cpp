/*
 * Tests the conversion of Markdown to HTML at three levels: text within a line, the blocks of a
 * body, and the full page around it. Most cases compare the exact output, while others check a
 * property of it, such as tags closing in the reverse order of opening. The last test parses
 * finished pages again and looks at the resulting tree, because what counts there is how a reader
 * of the HTML understands it and not how it is spelled. The fuzzing header provides the nesting
 * check, so it is shared with the fuzzers.
 */
#include "../../../fuzz/ConverterFuzzChecks.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// What a browser would find in the page: no script element, no link that is not safe.
void expectHarmless(std::string const& page)
{
    auto const root = platform::parseHTML(page, 1000);
    // A failed assertion leaves only this helper; the calling test goes on with its next page.
    ASSERT_TRUE(root);
    // Walks the tree with its own stack instead of recursion. The pointers refer into root, which
    // outlives the loop, and the order of visits doesn't matter.
    std::vector<platform::HTMLNode const*> open { &*root };
    while (!open.empty()) {
        auto const* node = open.back();
        open.pop_back();
        if (node->kind == platform::HTMLNode::Kind::element) {
            EXPECT_NE(node->name, "script");
            EXPECT_NE(node->name, "iframe");
            // Values are checked as parsed, with character references already resolved. An address
            // spelled jav&#x61;script: would show up here as javascript: if its ampersand had
            // reached the page unescaped.
            for (auto const& [name, value] : node->attributes) {
                EXPECT_FALSE(name.starts_with("on")) << name;
                if (name == "href") {
                    EXPECT_TRUE(MarkdownHTML::isSafeLink(value)) << value;
                }
            }
        }
        for (auto const& child : node->children)
            open.push_back(&child);
    }
}

}

TEST(MarkdownHTML, Blocks)
{
    struct Case {
        char const* name;
        std::string markdown;
        std::string body;
    };
    // One mark more than the sixteen quote levels that are opened. The seventeenth is kept as
    // text, which is why the innermost paragraph reads "&gt;x".
    std::string seventeen(17, '>');
    std::string sixteenQuotes;
    for (int i = 0; i < 16; ++i)
        sixteenQuotes += "<blockquote>\n";
    sixteenQuotes += "<p>&gt;x</p>\n";
    for (int i = 0; i < 16; ++i)
        sixteenQuotes += "</blockquote>\n";
    // Several rules are stricter than common Markdown. A line without its own > ends the quote,
    // and a plain line after a list item starts a paragraph instead of continuing the item. A
    // heading needs a space and some text after one to six hashes, or the line stays a paragraph.
    // The language name after a fence is dropped, and a fence that is never closed runs to the end
    // of the text.
    Case const cases[] = {
        { "empty", "", "" },
        { "heading", "# Title #", "<h1>Title</h1>\n" },
        { "no space after hashes", "#Title", "<p>#Title</p>\n" },
        { "seven hashes", "####### x", "<p>####### x</p>\n" },
        { "only hashes", "###", "<p>###</p>\n" },
        { "paragraphs", "a\nb\n\nc", "<p>a b</p>\n<p>c</p>\n" },
        { "lists", "- a\n- b\n1. c", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n<ol>\n<li>c</li>\n</ol>\n" },
        { "paragraph then list", "text\n* item\nmore", "<p>text</p>\n<ul>\n<li>item</li>\n</ul>\n<p>more</p>\n" },
        { "rules", "* * *\n---\n___", "<hr>\n<hr>\n<hr>\n" },
        { "not a rule", "-*-", "<p>-*-</p>\n" },
        { "nested quotes", "> a\n> > b", "<blockquote>\n<p>a</p>\n<blockquote>\n<p>b</p>\n</blockquote>\n</blockquote>\n" },
        { "quote ends", "> a\nb", "<blockquote>\n<p>a</p>\n</blockquote>\n<p>b</p>\n" },
        { "fenced code", "```js\n<b>\n  x\n```\nafter", "<pre><code>&lt;b&gt;\n  x</code></pre>\n<p>after</p>\n" },
        { "unclosed fence", "para\n```\ncode", "<p>para</p>\n<pre><code>code</code></pre>\n" },
        { "returns", "a\r\nb", "<p>a b</p>\n" },
        { "raw html", "<script>alert(1)</script>", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n" },
        { "deep quotes stop", seventeen + "x", sixteenQuotes },
        { "heading inline", "## a *b* `c`", "<h2>a <em>b</em> <code>c</code></h2>\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkdownHTML::body(c.markdown), c.body);
    }
}

TEST(MarkdownHTML, InlineAndLinks)
{
    struct Case {
        char const* text;
        char const* html;
    };
    // A star may open emphasis inside a word, as in 2*3*4, but an underscore may not, so
    // snake_case_name is left alone. A colon marks a scheme only if no slash comes before it:
    // "/a:b" is a relative address and is kept, while "ftp:files" is refused and leaves just the
    // label. Marks inside code or an address are not read as emphasis.
    Case const cases[] = {
        { "use `a*b*c` here", "use <code>a*b*c</code> here" },
        { "2*3*4", "2<em>3</em>4" },
        { "snake_case_name", "snake_case_name" },
        { "_word_", "<em>word</em>" },
        { "**b** and __c__", "<strong>b</strong> and <strong>c</strong>" },
        { "one `tick", "one `tick" },
        { "[site](https:page)", "<a href=\"https:page\">site</a>" },
        { "[x](ftp:files)", "x" },
        { "[x](/a:b)", "<a href=\"/a:b\">x</a>" },
        { "[x](notes.html)", "<a href=\"notes.html\">x</a>" },
        { "[x](javascript:alert(1))", "x" },
        { "[x](a?b=1&c=2)", "<a href=\"a?b=1&amp;c=2\">x</a>" },
        { "[x](\"onclick=y)", "<a href=\"&quot;onclick=y\">x</a>" },
        { "[x](a**b**c)", "<a href=\"a**b**c\">x</a>" },
        { "it's", "it&#39;s" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarkdownHTML::inlineText(c.text), c.html);
    }
    // Schemes are compared without regard to case. In the last of these checks the colon follows a
    // #, so it belongs to the fragment and names no scheme.
    EXPECT_FALSE(MarkdownHTML::isSafeLink("JAVASCRIPT:x"));
    EXPECT_TRUE(MarkdownHTML::isSafeLink("MAILTO:a@b"));
    EXPECT_FALSE(MarkdownHTML::isSafeLink("a<b"));
    EXPECT_TRUE(MarkdownHTML::isSafeLink("a#b:c"));
}

TEST(MarkdownHTML, LinesLinksAndEmphasis)
{
    struct Case {
        char const* name;
        char const* markdown;
        char const* body;
    };
    // Where bold and italic overlap, the inner tag is closed and reopened so that the tags still
    // nest. For "***a** b*" the em lies inside the strong, so ending the bold closes both and a
    // new em carries on with " b". Marks pair up only on the same side of a label's edge: in "*a
    // [b* c](y)" both stars stay text. Code is recognised before links, so backticks in an address
    // prevent the link. A lone \r counts as a line end, like \r\n and \n.
    Case const cases[] = {
        { "old Mac fence", "```python\rprint('hi')\rx = 1\r```\rAfter the code.\r",
            "<pre><code>print(&#39;hi&#39;)\nx = 1</code></pre>\n<p>After the code.</p>\n" },
        { "old Mac blocks", "# Title\rSome text\r- item\r", "<h1>Title</h1>\n<p>Some text</p>\n<ul>\n<li>item</li>\n</ul>\n" },
        { "mixed line ends", "a\r\nb\rc\r\rd\n", "<p>a b c</p>\n<p>d</p>\n" },
        { "underscores in an address", "See [init](https://docs.python.org/3/reference/datamodel.html#object.__init__) here.",
            "<p>See <a href=\"https://docs.python.org/3/reference/datamodel.html#object.__init__\">init</a> here.</p>\n" },
        { "star in an address", "*Note*: see [x](https://example.com/a*b) and *more* text",
            "<p><em>Note</em>: see <a href=\"https://example.com/a*b\">x</a> and <em>more</em> text</p>\n" },
        { "a star left unpaired", "Before *[x](y*) after.\n\nSecond paragraph.", "<p>Before *<a href=\"y*\">x</a> after.</p>\n<p>Second paragraph.</p>\n" },
        { "emphasis around a link", "*see [x](y) now*", "<p><em>see <a href=\"y\">x</a> now</em></p>\n" },
        { "emphasis inside a label", "[**b** and _i_](y)", "<p><a href=\"y\"><strong>b</strong> and <em>i</em></a></p>\n" },
        { "no emphasis into a label", "*a [b* c](y)", "<p>*a <a href=\"y\">b* c</a></p>\n" },
        { "balanced parentheses", "[Rust](https://en.wikipedia.org/wiki/Rust_(programming_language)) now.",
            "<p><a href=\"https://en.wikipedia.org/wiki/Rust_(programming_language)\">Rust</a> now.</p>\n" },
        { "dropped link keeps its label alone", "[x](javascript:alert(1))", "<p>x</p>\n" },
        { "unbalanced address ends at the first )", "[x](a(b) c", "<p><a href=\"a(b\">x</a> c</p>\n" },
        { "code keeps its marks", "use `a*b*c` here", "<p>use <code>a*b*c</code> here</p>\n" },
        { "emphasis between words", "2*3*4 snake_case_name _word_", "<p>2<em>3</em>4 snake_case_name <em>word</em></p>\n" },
        { "schemes", "[site](https:page) [x](ftp:files)", "<p><a href=\"https:page\">site</a> x</p>\n" },
        { "bold italic", "***x***", "<p><strong><em>x</em></strong></p>\n" },
        { "bold italic underscores", "___x___", "<p><strong><em>x</em></strong></p>\n" },
        { "bold italic in a sentence", "This is ***very*** important.", "<p>This is <strong><em>very</em></strong> important.</p>\n" },
        { "italic goes on after bold", "***a** b*", "<p><strong><em>a</em></strong><em> b</em></p>\n" },
        { "italic ends with bold", "**a *b***", "<p><strong>a <em>b</em></strong></p>\n" },
        { "bold holds italic", "***a* b**", "<p><strong><em>a</em> b</strong></p>\n" },
        { "bold goes on after italic", "*a **b* c**", "<p><em>a <strong>b</strong></em><strong> c</strong></p>\n" },
        { "italic crosses bold", "**a*b**c*", "<p><strong>a<em>b</em></strong><em>c</em></p>\n" },
        { "bold code", "**`as`**: Perform", "<p><strong><code>as</code></strong>: Perform</p>\n" },
        { "italic around code", "*`a` b*", "<p><em><code>a</code> b</em></p>\n" },
        { "code in a label", "Run [`ls`](https://example.com/ls) first.", "<p>Run <a href=\"https://example.com/ls\"><code>ls</code></a> first.</p>\n" },
        { "code in an unsafe link's label", "[`a`](javascript:x)", "<p><code>a</code></p>\n" },
        { "a link in code stays code", "`[x](y)` stays code", "<p><code>[x](y)</code> stays code</p>\n" },
        { "marks in code stay", "`*a*` and *b*", "<p><code>*a*</code> and <em>b</em></p>\n" },
        { "an address holds no code", "[x](a`b`)", "<p>[x](a<code>b</code>)</p>\n" },
        { "a closing tag ends the latest of its name", "_a *b_ c*", "<p><em>a <em>b</em> c</em></p>\n" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const body = MarkdownHTML::body(c.markdown);
        EXPECT_EQ(body, c.body);
        // Also guards the table itself, since an expectation written with crossed tags would fail
        // here.
        EXPECT_TRUE(fuzzing::inlineTagsNest(body));
    }
}

// Every short line of the marks that pair up, and some hostile ones.
TEST(MarkdownHTML, InlineTagsNest)
{
    std::string_view const marks = "*_[]()`a";
    std::vector<std::string> lines { "" };
    // Builds the lines by length: each pass appends every mark to the lines of the previous
    // length, found between start and end. With 8 marks and lengths 0 to 5 that makes 1 + 8 + 64 +
    // 512 + 4096 + 32768 = 37449 lines. The end is read before the pass because the vector grows
    // during it, and positions are used because growing may move its storage and invalidate
    // iterators.
    for (std::size_t start = 0, length = 1; length <= 5; ++length) {
        auto const end = lines.size();
        for (auto i = start; i < end; ++i) {
            for (char c : marks)
                lines.push_back(lines[i] + c);
        }
        start = end;
    }
    // Longer than the generated lines, these mix links, code and emphasis that cross one another's
    // borders.
    for (char const* hostile : { "**a [b** c](d) *e [f*](g)* __h_", "[a *b](c*d) e* [f](g(h)*i*)j*", "*[*a](b)*c* `*` [`](d)`e*",
             "_[x](y_) z_ **[a](b**)**", "[a](b) **[c](d (e)** f) [g]([h](i))",
             "***`a`** [`b` *c](d)* `e`_ _[f `g`](h`i`)_ ***j*" })
        lines.emplace_back(hostile);
    for (auto const& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(fuzzing::inlineTagsNest(MarkdownHTML::body(line)));
    }
}

TEST(MarkdownHTML, Page)
{
    // The fixed part of the page, compared character by character. The title "Q&A <1>" appears
    // escaped in it, and any change to the policy or the styles has to be repeated here.
    std::string const frame = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                              "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\">\n"
                              "<title>Q&amp;A &lt;1&gt;</title>\n<style>body{font:16px/1.5 -apple-system,Helvetica,sans-serif;max-width:46em;margin:2em auto;"
                              "padding:0 1em}pre,code{font-family:Menlo,monospace;font-size:90%}pre{background:#f4f4f4;padding:.8em;overflow:auto}"
                              "blockquote{border-left:3px solid #ccc;margin-left:0;padding-left:1em;color:#555}</style>\n</head><body>\n";
    // An empty text adds nothing between the frame and the closing tags, not even an empty
    // paragraph.
    EXPECT_EQ(MarkdownHTML::page("", "Q&A <1>"), frame + "</body></html>\n");
    EXPECT_EQ(MarkdownHTML::page("hi", "Q&A <1>"), frame + "<p>hi</p>\n</body></html>\n");

    // The samples try to get markup through raw tags, link addresses, a quote that would end an
    // attribute, and a code block closed from within. The title holds a script tag too, so it is
    // covered by the same walk.
    for (std::string const markdown : { "<script>x</script>", "[a](javascript:x) [b](JaVaScRiPt:y) [c](data:text/html,z)",
             "<img src=x onerror=alert(1)>", "[a](\" onmouseover=\"x)", "```\n</code></pre><script>x</script>", "> <iframe src=x>",
             "[a](jav&#x61;script:x)", "`<script>`", "**<script>**" })
        expectHarmless(MarkdownHTML::page(markdown, "<script>t</script>"));
}
