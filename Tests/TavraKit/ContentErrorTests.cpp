/*
 * Pins the message text and the equality of content errors. Each factory takes a name and a
 * reason, and its kind decides how the two are joined.
 */
#include "TavraKit/ContentError.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ContentError, DescribesEachKindOfContent)
{
    // Callers pass the reason without a full stop, since the message adds it. Only the scene form
    // puts a colon before the reason.
    EXPECT_STREQ(ContentError::invalidSprite("cat", "has no frames").what(), "Sprite \"cat\" has no frames.");
    EXPECT_STREQ(ContentError::invalidScene("cozy-cabin", "picture must be a plain file name").what(), "Scene \"cozy-cabin\": picture must be a plain file name.");
    EXPECT_STREQ(ContentError::invalidLook("Blue Hour Pines", "has an invalid id").what(), "\"Blue Hour Pines\" has an invalid id.");
}

TEST(ContentError, EqualWhenKindAndBothTextsAgree)
{
    EXPECT_EQ(ContentError::invalidScene("a", "b"), ContentError::invalidScene("a", "b"));
    EXPECT_NE(ContentError::invalidScene("a", "b"), ContentError::invalidSprite("a", "b"));
    EXPECT_NE(ContentError::invalidLook("a", "b"), ContentError::invalidLook("a", "c"));
}
