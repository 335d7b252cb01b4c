/*
 * Runs programs through posix_spawn. Both `run` and `start` pass the first text through
 * `programPath`, build an argument list that borrows the strings' memory, redirect the child's
 * output and spawn it with the same signal settings. `run` then reads the pipe to its end, if
 * there is one, and waits for the child, while `start` hands back the process id without waiting.
 * Failures to start leave through `fail` as exceptions.
 */
#include "Platform/ChildProcess.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace tavras::platform::ChildProcess {

namespace {

// Takes the error number as an argument because posix_spawn returns it, whereas pipe2 leaves it in
// errno.
[[noreturn]] void fail(int error, std::string const& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Owns the spawn actions, so they are released also when `fail` throws.
struct Actions {
    posix_spawn_file_actions_t actions;
    Actions() { posix_spawn_file_actions_init(&actions); }
    ~Actions() { posix_spawn_file_actions_destroy(&actions); }
    Actions(Actions const&) = delete;
    Actions& operator=(Actions const&) = delete;
};

// A child starts with no signal blocked and the usual signals at their
// defaults, whatever its parent blocks or ignores (the Dock guard blocks
// its signals for its own loop and ignores SIGHUP).
struct Attributes {
    posix_spawnattr_t attributes;
    Attributes()
    {
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : { SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGUSR1, SIGUSR2 })
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without these flags posix_spawn ignores the mask and the default set above.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~Attributes() { posix_spawnattr_destroy(&attributes); }
    Attributes(Attributes const&) = delete;
    Attributes& operator=(Attributes const&) = delete;
};

// The pointers borrow from `program` and `command`, so both must outlive the spawn. The first
// entry is the mapped path and not command[0], which is why the loop starts at 1; the null pointer
// marks the end of the list.
std::vector<char*> argumentsOf(std::string const& program, std::vector<std::string> const& command)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::size_t i = 1; i < command.size(); ++i)
        argv.push_back(const_cast<char*>(command[i].c_str()));
    argv.push_back(nullptr);
    return argv;
}

}

std::string programPath(std::string_view path)
{
    static constexpr std::array<std::string_view, 3> macPrograms { "/usr/bin/defaults", "/usr/bin/osascript", "/bin/launchctl" };
    char const* folder = std::getenv("TAVRAS_MAC_PROGRAMS");
    if (!folder || !*folder)
        return std::string(path);
    // Only an exact match is redirected: with the folder "/x", "/bin/launchctl" becomes
    // "/x/launchctl".
    for (auto program : macPrograms) {
        if (path == program)
            return std::string(folder) + "/" + std::string(path.substr(path.rfind('/') + 1));
    }
    return std::string(path);
}

Exit run(std::vector<std::string> const& command, Output output)
{
    if (command.empty())
        fail(EINVAL, "No program to run");
    auto const program = programPath(command.front());
    auto argv = argumentsOf(program, command);

    int pipeEnds[2] = { -1, -1 };
    // Both pipe ends close when the child's program starts. The copy that dup2 makes on standard
    // output does not inherit that flag and stays open.
    if (output == Output::read && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail(errno, "Cannot run " + program);
    Actions actions;
    posix_spawn_file_actions_addopen(&actions.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (output == Output::read)
        posix_spawn_file_actions_adddup2(&actions.actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    Attributes attributes;
    int const error = ::posix_spawn(&pid, program.c_str(), &actions.actions, &attributes.attributes, argv.data(), environ);
    // The parent must drop its write end before reading, or the read would never see the end of
    // the output.
    if (output == Output::read)
        ::close(pipeEnds[1]);
    if (error != 0) {
        if (output == Output::read)
            ::close(pipeEnds[0]);
        fail(error, "Cannot run " + program);
    }
    Exit result;
    // Reads before waiting: a child that fills the pipe blocks until someone reads, so waiting
    // first could hang both. An interrupted read is tried again and not taken for the end.
    if (output == Output::read) {
        char buffer[4096];
        for (;;) {
            auto n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // A child ended by SIGTERM, signal 15, reports 128 + 15 = 143.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

pid_t start(std::vector<std::string> const& command)
{
    if (command.empty())
        fail(EINVAL, "No program to run");
    auto const program = programPath(command.front());
    auto argv = argumentsOf(program, command);
    Actions actions;
    posix_spawn_file_actions_addopen(&actions.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Attributes attributes;
    pid_t pid = 0;
    // No pipe is open here, so a failed spawn leaves nothing to close before the throw.
    if (int const error = ::posix_spawn(&pid, program.c_str(), &actions.actions, &attributes.attributes, argv.data(), environ))
        fail(error, "Cannot run " + program);
    return pid;
}

}
