// The service manager's command, as far as the product uses it:
//   launchctl kickstart [-k] gui/<uid>/<label>
// Each call that names a service is recorded as one line (the arguments
// joined by spaces) in the world's launchctl log, so tests can check the
// label and the user.
#include "Platform/StandInWorld.hpp"

#include <cstdio>
#include <string>
#include <string_view>

using namespace tavras::platform;

int main(int argc, char** argv)
{
    auto const world = StandInWorld::folder();
    int target = 2;
    if (argc > 2 && std::string_view(argv[2]) == "-k")
        target = 3;
    if (!world || argc != target + 1 || std::string_view(argv[1]) != "kickstart" || !std::string_view(argv[target]).starts_with("gui/")) {
        std::fputs("usage: launchctl kickstart [-k] gui/<uid>/<label>\n", stderr);
        return 64;
    }
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    StandInWorld::Lock lock(*world);
    FILE* log = std::fopen(StandInWorld::launchctlLog(*world).c_str(), "a");
    if (!log)
        return 1;
    std::fprintf(log, "%s\n", line.c_str());
    return std::fclose(log) == 0 ? 0 : 1;
}
