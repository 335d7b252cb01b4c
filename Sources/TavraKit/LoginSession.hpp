#pragma once

#include "Platform/Date.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

// When the person's current login session began.
namespace tavras::LoginSession {

// The user-accounting database: TAVRAS_UTMPX_FILE when set, else the system's.
std::filesystem::path accountingFile();

// The console login, or else the boot time.
std::optional<platform::Date> began(std::string_view user);
// The latest console login of the user; nothing when the database is
// unreadable or holds none.
std::optional<platform::Date> consoleLogin(std::string_view user);
std::optional<platform::Date> bootTime();

}
