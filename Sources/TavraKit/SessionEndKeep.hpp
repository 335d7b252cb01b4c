#pragma once

#include "Platform/Date.hpp"

#include <optional>

// Whether a value kept when the previous login session ended may still be
// trusted at this launch: only soon after the new session began.
namespace tavras::SessionEndKeep {

inline constexpr double launchWindow = 600;

bool isHonoured(std::optional<platform::Date> keptAt, std::optional<platform::Date> sessionBegan, platform::Date now);

}
