#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavras {

// How far a pass that changes or puts back folder icons has come.
struct FolderIconProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool isRestoring = false;

    double fraction() const;
    // "Changing folder icons: 1,200 of 3,450", the numbers in the given locale.
    std::string text(std::string_view localeIdentifier) const;

    bool operator==(FolderIconProgress const&) const = default;
};

}
