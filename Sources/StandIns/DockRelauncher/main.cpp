// What the system does for the Dock: starts it, and when it ends gives
// every minimised window and hidden app back (as an ending Dock does) and
// starts it again. Runs in a session of its own, which names the Dock of
// this world; SIGTERM ends the Dock without its exit write, then itself.
//   DockRelauncher DOCK-PROGRAM
#include "Platform/DockWindowList.hpp"
#include "Platform/StandInWorld.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace tavras::platform;

namespace {

volatile std::sig_atomic_t ending = 0;

void end(int)
{
    ending = 1;
}

}

int main(int argc, char** argv)
{
    auto const world = StandInWorld::folder();
    if (argc != 2 || !world) {
        std::fputs("usage: DockRelauncher DOCK-PROGRAM (with $TAVRAS_STANDIN_WORLD)\n", stderr);
        return 64;
    }
    ::setsid();
    struct sigaction action {};
    action.sa_handler = end;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    while (!ending) {
        pid_t dock = 0;
        char* dockArguments[] = { argv[1], nullptr };
        if (posix_spawn(&dock, argv[1], nullptr, nullptr, dockArguments, environ) != 0) {
            std::perror("DockRelauncher: cannot start the Dock");
            return 1;
        }
        // Polled, so that a SIGTERM at any moment is seen.
        int status = 0;
        for (;;) {
            pid_t const ended = ::waitpid(dock, &status, WNOHANG);
            if (ended == dock || (ended < 0 && errno != EINTR))
                break;
            if (ending)
                ::kill(dock, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        DockWindowList::giveEverythingBack(*world);
        if (!ending)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return 0;
}
