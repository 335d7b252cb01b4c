/*
 * Checks how HTML becomes a flat list of styled text runs, including pages that are nested too
 * deeply or padded with huge stretches of white space. A quick scan estimates the nesting first,
 * and beyond its limit the page is reduced to a single unstyled run. Expected runs are compared as
 * whole lists, so both the text and the points where one run ends and the next begins are fixed.
 * Link filtering and the tag lists are tested on their own at the end.
 */
#include "TavraKit/Morph/HTMLText.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace tavras {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HTMLRun.
// It makes a failed comparison print readable runs.
void PrintTo(HTMLRun const& run, std::ostream* out)
{
    *out << '"' << run.text << '"' << (run.bold ? " bold" : "") << (run.italic ? " italic" : "") << (run.monospace ? " mono" : "")
         << (run.heading ? " h" + std::to_string(*run.heading) : "") << (run.link ? " link " + *run.link : "");
}

}

namespace {

using Runs = std::vector<HTMLRun>;

HTMLRun plain(std::string text)
{
    HTMLRun run;
    run.text = std::move(text);
    return run;
}

// The values are listed in the order of HTMLRun's fields, so a change to that order has to be made
// here too.
HTMLRun styled(std::string text, bool bold, bool italic, bool monospace, std::optional<int> heading = std::nullopt,
    std::optional<std::string> link = std::nullopt)
{
    return { std::move(text), bold, italic, monospace, heading, std::move(link) };
}

// Leaves the divs open on purpose: the depth alone matters, and the inner text sits at exactly
// that depth.
std::string nested(int depth, std::string const& inner)
{
    std::string html;
    for (int i = 0; i < depth; ++i)
        html += "<div>";
    return html + inner;
}

}

TEST(HTMLText, Runs)
{
    struct Case {
        char const* name;
        std::string html;
        Runs runs;
    };
    // Neighbouring runs of equal style are merged, so code "c" and kbd "k" become one run "ck".
    // Breaks and tabs between cells take no style: two bold th cells give a bold "h", a plain tab
    // and a bold "g". A paragraph ends in one line break, even where the next one begins. Links
    // are trimmed but keep their case, and a refused address still leaves its label as plain text.
    Case const cases[] = {
        { "paragraph with bold", "<p>Hello <b>big</b> world</p>", { plain("Hello "), styled("big", true, false, false), plain(" world\n") } },
        { "paragraphs merge their breaks", "<p>a</p><p>b</p>", { plain("a\nb\n") } },
        { "list", "<ul><li>one</li><li>two</li></ul>", { plain("\u2022 one\n\u2022 two\n") } },
        { "table", "<table><tr><td>a</td><td>b</td></tr></table>", { plain("a\tb\n") } },
        { "pre keeps spaces", "<pre>  x\n  y</pre>", { styled("  x\n  y", false, false, true) } },
        { "br", "x<br>y", { plain("x\ny") } },
        { "br alone", "<br>", {} },
        { "script link", "<a href='javascript:alert(1)'>t</a>", { plain("t") } },
        { "kept link", "<a href=' HTTPS:page '>t</a>", { styled("t", false, false, false, std::nullopt, "HTTPS:page") } },
        { "relative link", "<a href='/docs'>t</a>", { plain("t") } },
        { "a link without address clears the outer one", "<a href='http://x'>a<a>b</a></a>",
            { styled("a", false, false, false, std::nullopt, "http://x"), plain("b") } },
        { "heading", "<h2>Title</h2>", { styled("Title", false, false, false, 2) } },
        { "script dropped", "<script>x</script>y", { plain("y") } },
        { "comment", "<!-- c -->y", { plain("y") } },
        { "entities decoded", "<p>a &amp; b &lt;c&gt;</p>", { plain("a & b <c>\n") } },
        { "white space collapsed", "<p>  a \n\t b  </p>", { plain("a b\n") } },
        { "Unicode white space collapsed, a zero-width space kept", "<p>a\u00A0\u2003\u2028\u3000b\u200Bc \u00A0</p>", { plain("a b\u200Bc\n") } },
        { "italic code", "<em>i</em><code>c</code><kbd>k</kbd>", { styled("i", false, true, false), styled("ck", false, false, true) } },
        { "th is bold and tabbed", "<table><tr><th>h</th><th>g</th></tr></table>", { styled("h", true, false, false), plain("\t"), styled("g", true, false, false) } },
        { "styles and media dropped", "<style>p{}</style><img src=x><video>v</video><p>t</p>", { plain("t\n") } },
        { "prefixed names", "<o:p>x</o:p><svg:b>y</svg:b>", { plain("x\n"), styled("y", true, false, false) } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const runs = HTMLText::runs(c.html);
        ASSERT_TRUE(runs);
        EXPECT_EQ(*runs, c.runs);
    }
}

TEST(HTMLText, DeepDocuments)
{
    // At 151 levels the fallback takes over: tags go and white space is collapsed, but "&amp;"
    // stays as written, whereas normal runs decode it. Empty content still gives one empty run
    // here, unlike a lone br above, which gives none.
    auto const tooDeep = HTMLText::runs(nested(151, " a &amp;\n b "));
    ASSERT_TRUE(tooDeep);
    EXPECT_EQ(*tooDeep, (Runs { plain("a &amp; b") }));
    EXPECT_EQ(*HTMLText::runs(nested(151, "")), (Runs { plain("") }));

    // Rough nesting misses self-closed divs that the parser nests; the walk still stops.
    std::string sneaky;
    // Each round counts for at most one level, the b, because the scan skips the self-closed div.
    // The comment in the final text must vanish and the spaces around it must collapse into one.
    for (int i = 0; i < 5000; ++i)
        sneaky += "<div/><b>";
    sneaky += "deep <!--c--> text";
    EXPECT_LE(HTMLText::roughNesting(sneaky), 5000);
    auto const deep = HTMLText::runs(sneaky);
    ASSERT_TRUE(deep);
    ASSERT_FALSE(deep->empty());
    EXPECT_TRUE(deep->back().text.ends_with("deep text")) << deep->back().text;

    // The b comes on top of the 150 divs and makes 151 levels, so the bold is lost.
    auto const atLimit = HTMLText::runs(nested(150, "<b>x</b>"));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(*atLimit, (Runs { plain("x") }));

}

// Generated pages pad with long runs of white space, on which a regular
// expression's matcher gives up.
TEST(HTMLText, AMillionSpacesInARow)
{
    // The padding stands inside a paragraph, between two and at the start of one; it shrinks to a
    // single space in the first place and to nothing in the others. The second page sends it
    // through the fallback as well.
    std::string const spaces(1'000'000, ' ');
    auto const page = HTMLText::runs("<p>Before" + spaces + "after</p>\n" + spaces + "<p>Next <b>one</b></p><p>" + spaces + "Last</p>");
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, (Runs { plain("Before after\nNext "), styled("one", true, false, false), plain("\nLast\n") }));
    auto const deep = HTMLText::runs(nested(151, "Before" + spaces + "after" + spaces));
    ASSERT_TRUE(deep);
    EXPECT_EQ(*deep, (Runs { plain("Before after") }));
}

TEST(HTMLText, RoughNestingAndLinks)
{
    struct Case {
        char const* html;
        int nesting;
    };
    // The result is the greatest depth reached, not the depth at the end. A new p or li closes the
    // open one, so three p in a row count 1, while an li within a ul within an li counts 3. An end
    // tag that matches nothing is ignored, void and self-closed tags add nothing, and a name must
    // start with a letter, which may be outside ASCII.
    Case const cases[] = {
        { "<p>a<p>b<p>c", 1 },
        { "<div><div></span></div>", 2 },
        { "<br><br><br>", 0 },
        { "<div><p><div/></p></div>", 2 },
        { "<a><b><c></a>", 3 },
        { "< div><!x><1a><?p>", 0 },
        { "<d\xC3\xA9j\xC3\xA0><d\xC3\xA9j\xC3\xA0-x></d\xC3\xA9j\xC3\xA0>", 2 },
        { "<li><li><ul><li>", 3 },
        { "<", 0 },
        { "<div", 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HTMLText::roughNesting(c.html), c.nesting);
    }
    struct Link {
        std::optional<std::string_view> href;
        std::optional<std::string> kept;
    };
    // White space around an address is trimmed, but a line break inside it, including U+2028,
    // rejects the link. That literal is split before the b because b is a hex digit and would
    // otherwise become part of the \xA8 escape.
    Link const links[] = {
        { std::nullopt, std::nullopt },
        { " mailto:a@b.c\n", "mailto:a@b.c" },
        { "http://a\nb", std::nullopt },
        { "http://a\xE2\x80\xA8" "b", std::nullopt },
        { "#top", std::nullopt },
        { "ftp://x", std::nullopt },
        { "HtTp://X", "HtTp://X" },
        { "data:text/html,x", std::nullopt },
    };
    for (auto const& l : links) {
        SCOPED_TRACE(std::string(l.href.value_or("none")));
        EXPECT_EQ(HTMLText::keptLink(l.href), l.kept);
    }
    // Pins the sizes of both tag sets, so adding or removing a name has to be a deliberate change
    // here as well.
    EXPECT_EQ(HTMLText::dropped().size(), 26u);
    EXPECT_EQ(HTMLText::blocks().size(), 29u);
}
