/*
 * Looks up single processes and the boot time in /proc. entry joins three sources: stat for the
 * command and start ticks, status for the user, and the boot time that turns those ticks into a
 * date; if one is missing there is no entry. isRunning asks the kernel through kill instead and
 * reads no file.
 */
#include "Platform/ProcessTable.hpp"

#include "Platform/Files.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <sstream>
#include <unistd.h>

namespace tavras::platform::ProcessTable {

namespace {

std::optional<double> bootSeconds()
{
    auto stat = readFile("/proc/stat");
    if (!stat)
        return std::nullopt;
    // The leading newline ties the match to the start of a line. The pattern is 7 characters long,
    // hence the + 7 to the digits.
    auto at = stat->find("\nbtime ");
    if (at == std::string::npos)
        return std::nullopt;
    long long seconds = 0;
    char const* begin = stat->data() + at + 7;
    auto [end, error] = std::from_chars(begin, stat->data() + stat->size(), seconds);
    if (error != std::errc {})
        return std::nullopt;
    return static_cast<double>(seconds);
}

}

std::optional<Entry> entry(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    auto const folder = "/proc/" + std::to_string(pid);
    auto stat = readFile(folder + "/stat");
    auto status = readFile(folder + "/status");
    auto boot = bootSeconds();
    if (!stat || !status || !boot)
        return std::nullopt;
    // "pid (command) state ppid …": the command may itself hold ") ".
    auto open = stat->find('(');
    auto close = stat->rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    Entry result;
    result.pid = pid;
    result.command = stat->substr(open + 1, close - open - 1);
    std::istringstream fields(stat->substr(close + 2));
    std::string field;
    // The start time is field 22 of the line; the state is field 3.
    unsigned long long startTicks = 0;
    // Counting starts at 3 because the text begins after the command. A line that ends before
    // field 22 leaves the stream failed, which the check after the loop turns into no entry.
    for (int index = 3; index <= 22 && (fields >> field); ++index) {
        if (index == 22)
            startTicks = std::stoull(field);
    }
    if (!fields)
        return std::nullopt;
    auto uidLine = status->find("\nUid:");
    if (uidLine == std::string::npos)
        return std::nullopt;
    std::istringstream uids(status->substr(uidLine + 5));
    // The Uid line lists the real user first and the effective one second, so the first number is
    // read just to get past it.
    unsigned long realUser = 0, effectiveUser = 0;
    if (!(uids >> realUser >> effectiveUser))
        return std::nullopt;
    result.effectiveUser = static_cast<uid_t>(effectiveUser);
    double const ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    // Start ticks count from boot: 250 ticks at 100 a second is 2.5 seconds after it. Dividing as
    // double keeps the fraction.
    result.started = Date::fromUnixTime(*boot + static_cast<double>(startTicks) / ticks);
    return result;
}

std::optional<Date> bootTime()
{
    if (auto seconds = bootSeconds())
        return Date::fromUnixTime(*seconds);
    return std::nullopt;
}

bool isRunning(pid_t pid)
{
    // Signal 0 delivers nothing and just tests the target; EPERM means it exists but belongs to
    // someone else. The pid test must come first, because kill takes 0 and negative ids as process
    // groups.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}
