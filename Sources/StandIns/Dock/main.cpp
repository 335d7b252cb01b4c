// The Dock process: reads its domain when it starts and publishes its live
// values to the world; on SIGTERM it writes back its own item lists as it
// read them ("persistent-apps", "persistent-others") and nothing else, then
// ends. A world that holds the "ignores SIGTERM" file gets a Dock that only
// SIGKILL ends.
#include "Platform/Preferences.hpp"
#include "Platform/StandInWorld.hpp"

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace tavras::platform;

int main()
{
    constexpr std::string_view domain = "com.apple.dock";
    auto const world = StandInWorld::folder();
    if (!world) {
        std::fputs("Dock: no world ($TAVRAS_STANDIN_WORLD)\n", stderr);
        return 1;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    Preferences preferences;
    preferences.synchronize(domain);
    auto const values = preferences.copyMultiple(domain);
    bool const ignoresTerm = std::filesystem::exists(StandInWorld::dockIgnoresTermFile(*world));
    {
        StandInWorld::Lock lock(*world);
        StandInWorld::writeDockLive(*world, { ::getpid(), values });
    }
    for (;;) {
        int received = 0;
        if (sigwait(&signals, &received) != 0 || received != SIGTERM || ignoresTerm)
            continue;
        for (auto key : { "persistent-apps", "persistent-others" }) {
            if (auto held = values.find(key); held != values.end())
                preferences.setValue(key, held->second, domain);
        }
        return preferences.synchronize(domain) ? 0 : 1;
    }
}
