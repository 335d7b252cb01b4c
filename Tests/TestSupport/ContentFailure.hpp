#pragma once

#include "TavraKit/ContentError.hpp"

#include <optional>

namespace tavras::test {

// The content error `body` throws, or nothing when it runs through.
template<class F>
std::optional<ContentError> contentFailure(F&& body)
{
    try {
        body();
    } catch (ContentError const& error) {
        return error;
    }
    return std::nullopt;
}

}
