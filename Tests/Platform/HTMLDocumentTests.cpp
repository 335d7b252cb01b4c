#include "Platform/HTMLDocument.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavras::platform;

namespace {

std::size_t depth(HTMLNode const& node)
{
    std::size_t deepest = 0;
    for (auto const& child : node.children)
        deepest = std::max(deepest, 1 + depth(child));
    return deepest;
}

std::string allText(HTMLNode const& node)
{
    std::string text = node.text;
    for (auto const& child : node.children)
        text += allText(child);
    return text;
}

// A text node longer than the parser's default cap is kept whole, with what
// follows it; the parser's cap on nesting stays: the parse ends at the
// element past it, as it always did.
TEST(HTMLDocument, HugeTextButBoundedNesting)
{
    std::string const words(12'000'000, 'w');
    auto const page = parseHTML("<p>" + words + "</p><p>after</p>", 1000);
    ASSERT_TRUE(page);
    EXPECT_EQ(allText(*page), words + "after");

    std::string deep;
    for (int i = 0; i < 400; ++i)
        deep += "<div>";
    auto const nested = parseHTML(deep + "x<p>after</p>", 1000);
    ASSERT_TRUE(nested);
    EXPECT_EQ(depth(*nested), 256u);
    EXPECT_EQ(allText(*nested), "");
}

// A start tag keeps its first thousand attributes and the page reads as it
// would without the rest, whatever they hold: quoted ">", an end tag or a
// comment, a script after them.
TEST(HTMLDocument, ATagOfManyAttributesKeepsTheFirstThousand)
{
    std::string attributes;
    for (int i = 0; i < 20'000; ++i)
        attributes += " a" + std::to_string(i) + (i % 3 == 0 ? "=\"x > </p> <!--\"" : i % 3 == 1 ? "='y'" : "");
    std::string const tail = ">link</a><script>if (a<b) c();</script><p>after <!-- note --></p>";
    auto const page = parseHTML("<p>before</p><a href=\"http://x/\"" + attributes + tail, 1000);
    auto const plain = parseHTML("<p>before</p><a href=\"http://x/\"" + tail, 1000);
    ASSERT_TRUE(page);
    ASSERT_TRUE(plain);
    EXPECT_EQ(allText(*page), allText(*plain));
    EXPECT_EQ(depth(*page), depth(*plain));
    HTMLNode const* link = nullptr;
    std::vector<HTMLNode const*> open { &*page };
    while (!open.empty() && !link) {
        auto const* node = open.back();
        open.pop_back();
        if (node->name == "a")
            link = node;
        for (auto const& child : node->children)
            open.push_back(&child);
    }
    ASSERT_TRUE(link);
    ASSERT_EQ(link->attributes.size(), mostAttributes);
    EXPECT_EQ(link->attributes.front(), (std::pair<std::string, std::string> { "href", "http://x/" }));
    EXPECT_EQ(link->attributes.back(), (std::pair<std::string, std::string> { "a998", "" }));
}

}
