/*
 * Finds the start of a session by scanning the user-accounting records for console logins and
 * keeping the latest. began asks consoleLogin first and falls back to bootTime when that gives
 * nothing.
 */
#include "TavraKit/LoginSession.hpp"

#include "Platform/ProcessTable.hpp"
#include "Platform/Text.hpp"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utmpx.h>

namespace tavras::LoginSession {

namespace {

// A fixed field ends at its first zero byte or at its own size.
template<std::size_t N>
std::string field(char const (&bytes)[N])
{
    return platform::repairedUTF8(std::string_view(bytes, ::strnlen(bytes, N)));
}

// The accounting calls keep one open file for the whole process.
std::mutex& accountingLock()
{
    static std::mutex lock;
    return lock;
}

}

std::filesystem::path accountingFile()
{
    // An empty variable counts as unset.
    if (char const* file = std::getenv("TAVRAS_UTMPX_FILE"); file && *file)
        return file;
    return _PATH_UTMPX;
}

std::optional<platform::Date> began(std::string_view user)
{
    if (auto login = consoleLogin(user))
        return login;
    return bootTime();
}

std::optional<platform::Date> consoleLogin(std::string_view user)
{
    // Held from choosing the file to closing it, since utmpxname and the read position act on the
    // whole process; another scan in between would disturb both.
    std::lock_guard guard(accountingLock());
    auto const file = accountingFile().string();
    if (::utmpxname(file.c_str()) != 0)
        return std::nullopt;
    std::optional<double> latest;
    ::setutxent();
    while (auto const* record = ::getutxent()) {
        if (record->ut_type != USER_PROCESS)
            continue;
        // Sessions on other lines, such as terminal windows, are skipped.
        if (field(record->ut_line) != "console" || field(record->ut_user) != user)
            continue;
        double const time = static_cast<double>(record->ut_tv.tv_sec) + static_cast<double>(record->ut_tv.tv_usec) / 1'000'000;
        // Doesn't rely on the order of the records.
        if (!latest || time >= *latest)
            latest = time;
    }
    ::endutxent();
    if (!latest)
        return std::nullopt;
    return platform::Date::fromUnixTime(*latest);
}

std::optional<platform::Date> bootTime()
{
    return platform::ProcessTable::bootTime();
}

}
