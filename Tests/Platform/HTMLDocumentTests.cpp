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

}
