#pragma once

#include "Platform/Date.hpp"

#include <cstdint>
#include <optional>

namespace tavras::ProcessStart {

// When the process started, as the kernel reports it.
std::optional<platform::Date> of(std::int32_t pid);
// This process's start, read once.
std::optional<platform::Date> own();

}
