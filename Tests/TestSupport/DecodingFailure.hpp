#pragma once

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavras::test {

// The error that reading `json` as T fails with, or nothing when it reads.
template<class T>
std::optional<platform::DecodingError> decodingFailure(std::string_view json)
{
    try {
        platform::decodeJson<T>(json);
    } catch (platform::DecodingError const& error) {
        return error;
    }
    return std::nullopt;
}

// Reading fails; when `description` is given, with exactly that description.
template<class T>
void expectDecodingFailure(std::string_view json, std::optional<std::string> const& description = std::nullopt)
{
    SCOPED_TRACE(std::string(json));
    auto error = decodingFailure<T>(json);
    ASSERT_TRUE(error) << "read without error";
    if (description) {
        EXPECT_EQ(error->description(), *description);
    }
}

}
