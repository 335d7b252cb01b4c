#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tavras::test {

// What a child process answered: its exit status and what it wrote to
// standard output and standard error.
struct ChildAnswer {
    int status = -1;
    std::string output;
};

enum class ChildUser { same, another };

// Runs `body` in a child process; `body`'s answer is the exit status. As
// ChildUser::another, the child is a person for whom the modes of the
// test's files count: the tests run as root in CI, and root reads and
// writes whatever the modes say, so there the child becomes "nobody";
// anyone else stays who they are.
inline ChildAnswer inChildProcess(ChildUser who, std::function<int()> const& body)
{
    ChildAnswer answer;
    uid_t user = ::getuid();
    gid_t group = ::getgid();
    bool const becomeNobody = who == ChildUser::another && ::geteuid() == 0;
    if (becomeNobody) {
        auto const* nobody = ::getpwnam("nobody");
        if (!nobody) {
            ADD_FAILURE() << "no user nobody to run as";
            return answer;
        }
        user = nobody->pw_uid;
        group = nobody->pw_gid;
    }
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return answer;
    }
    pid_t const child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        if (becomeNobody && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            ::_exit(126);
        int status = 125;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(output[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
        answer.output.append(buffer, static_cast<std::size_t>(n));
    ::close(output[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        answer.status = WEXITSTATUS(status);
    return answer;
}

inline ChildAnswer asAnotherUser(std::function<int()> const& body)
{
    return inChildProcess(ChildUser::another, body);
}

}
