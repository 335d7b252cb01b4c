#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavras::test {

// An X display of its own: Xvfb on a display number it finds free, with one
// true-colour screen and any further server options (such as "-extension",
// "MIT-SHM" to leave one out), stopped when this ends.
class VirtualDisplay {
public:
    static constexpr char const* program = "/usr/bin/Xvfb";

    static bool installed() { return ::access(program, X_OK) == 0; }

    VirtualDisplay(int width, int height, std::vector<std::string> const& options = {})
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        // The server writes the number it took to this descriptor, its only
        // one of the pipe's.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string const screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<char const*> arguments { program, "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp" };
        for (auto const& option : options)
            arguments.push_back(option.c_str());
        arguments.push_back(nullptr);
        if (::posix_spawn(&m_pid, program, &actions, nullptr, const_cast<char**>(arguments.data()), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        std::string number;
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_pid > 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd readable { ends[0], POLLIN, 0 };
            if (::poll(&readable, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read(ends[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close(ends[0]);
        if (!number.empty())
            m_name = ":" + number;
    }

    ~VirtualDisplay()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }

    VirtualDisplay(VirtualDisplay const&) = delete;
    VirtualDisplay& operator=(VirtualDisplay const&) = delete;

    // ":N", or empty when the server did not start.
    std::string const& name() const { return m_name; }
    // The server's process, whose time a benchmark reads.
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
    std::string m_name;
};

}
