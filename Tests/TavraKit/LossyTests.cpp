/*
 * Checks that lossy decoding drops the elements it can't read and keeps the rest, and that the
 * 64-bit FNV-1a hash and its hex text match known values.
 */
#include "TavraKit/AppIconFileCache.hpp"
#include "TavraKit/Lossy.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

struct Action {
    std::string name;
    int slot = 0;
    static Action decode(platform::Decoder const& d) { return { d.required<std::string>("name"), d.required<int>("slot") }; }
    bool operator==(Action const&) const = default;
};

}

TEST(Lossy, SkipsUnreadableElements)
{
    // Slot "2" is a string where a number is required, so only that element is lost and the order
    // of the others stays.
    auto list = platform::decodeJson<std::vector<Lossy<Action>>>(R"([{"name":"a","slot":1},{"name":"b","slot":"2"},{"name":"c","slot":3}])");
    EXPECT_EQ(presentValues(list), (std::vector<Action> { { "a", 1 }, { "c", 3 } }));
    EXPECT_TRUE(presentValues(platform::decodeJson<std::vector<Lossy<Action>>>(R"([1,null,"x"])")).empty());
    // 1.5 is dropped together with its key, not rounded to an int.
    auto spots = platform::decodeJson<std::map<std::string, Lossy<int>>>(R"({"a":1,"b":1.5})");
    EXPECT_EQ(presentValues(spots), (std::map<std::string, int> { { "a", 1 } }));
}

TEST(Fnv1a, KnownVectors)
{
    using AppIconFileCache::fnv1a;
    using AppIconFileCache::hashText;
    EXPECT_EQ(hashText(fnv1a("")), "cbf29ce484222325");
    EXPECT_EQ(fnv1a("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a("foobar"), 0x85944171f73967e8ULL);
    // Leading zeros are not padded: this 16-digit value gives 15 characters.
    EXPECT_EQ(hashText(0x0123456789abcdefULL), "123456789abcdef");
    // "é" is two UTF-8 bytes: two steps.
    EXPECT_EQ(fnv1a("é"), ((0xcbf29ce484222325ULL ^ 0xC3) * 0x100000001b3ULL ^ 0xA9) * 0x100000001b3ULL);
}
