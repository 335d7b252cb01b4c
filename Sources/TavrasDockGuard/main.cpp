#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int exitUsage = 64;

bool isProcessID(std::string_view text)
{
    int pid = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    return error == std::errc {} && end == text.data() + text.size() && pid > 0;
}

}

int main(int argc, char** argv)
{
    if ((argc != 3 && argc != 5) || !isProcessID(argv[1]) || std::strlen(argv[2]) == 0) {
        std::fputs("usage: TavrasDockGuard <pid> <journal> [<put-back agent> <ended note>]\n", stderr);
        return exitUsage;
    }
    return 0;
}
