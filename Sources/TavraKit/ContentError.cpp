/*
 * Builds the full message of a content error from its kind, name and reason, while the parts stay
 * available one by one.
 */
#include "TavraKit/ContentError.hpp"

namespace tavras {

static std::string describe(ContentError::Kind kind, std::string const& name, std::string const& reason)
{
    switch (kind) {
    case ContentError::Kind::invalidSprite:
        return "Sprite \"" + name + "\" " + reason + ".";
    case ContentError::Kind::invalidScene:
        return "Scene \"" + name + "\": " + reason + ".";
    case ContentError::Kind::invalidLook:
        break;
    }
    return "\"" + name + "\" " + reason + ".";
}

// The base class is initialised before the members, so describe() reads the name and reason before
// they are moved from.
ContentError::ContentError(Kind kind, std::string name, std::string reason)
    : std::runtime_error(describe(kind, name, reason))
    , m_kind(kind)
    , m_name(std::move(name))
    , m_reason(std::move(reason))
{
}

}
