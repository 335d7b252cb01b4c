/*
 * Runs the guard executable through a shell with bad argument lists and checks that it refuses
 * them with its usage line and status 64.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string errorText;
};

Outcome runGuard(std::string const& arguments)
{
    // The order of redirections matters: errors go to the pipe first, then plain output is
    // dropped.
    std::string command = std::string(TAVRAS_DOCK_GUARD) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    int status = ::pclose(pipe);
    return { WEXITSTATUS(status), text };
}

}

TEST(DockGuardCommandLine, WrongArgumentsPrintUsageAndExit64)
{
    // The pid 4294967308 is 2^32 + 12, so a parser that cut it to 32 bits would accept it as 12.
    for (auto const* arguments : { "", "123", "abc /tmp/j.json", "1 /tmp/j.json", "0 /tmp/j.json", "-12 /tmp/j.json", "12x /tmp/j.json", "4294967308 /tmp/j.json", "12 /tmp/j.json agent", "12 /tmp/j.json a b c" }) {
        SCOPED_TRACE(arguments);
        auto outcome = runGuard(arguments);
        EXPECT_EQ(outcome.status, 64);
        EXPECT_EQ(outcome.errorText, "usage: TavrasDockGuard <pid> <journal> [<put-back agent> <ended note>]\n");
    }
}
