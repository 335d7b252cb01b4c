#pragma once

#include <optional>
#include <utility>
#include <string>
#include <string_view>

namespace tavras {

// Announces a newly shown look once, at the first quiet moment after it was
// laid out.
class LookSettle {
public:
    void laidOut(std::string_view lookID);
    // The next report of any look, the same one included, is announced again.
    void expectAgain();
    std::optional<std::string> announce(bool isQuiet);

    bool operator==(LookSettle const&) const = default;

private:
    std::optional<std::string> m_shown;
    std::optional<std::string> m_waiting;
};

}
