#pragma once

#include <map>
#include <optional>
#include <string>

namespace tavras {

// One watched Space slide summed up in a diagnostic line: how long it was
// watched, the longest hold of the main thread, and which waits took time.
class SlideLedger {
public:
    static constexpr double worthNaming = 1.0;
    static constexpr int mostNamed = 8;

    bool isOpen() const { return m_began.has_value(); }
    // An open ledger keeps its start.
    void begin(double at);
    void note(std::string const& name, double milliseconds);
    void stall(double milliseconds);
    // The line, and the ledger closed; nothing when it was closed.
    std::optional<std::string> end(double at);

    bool operator==(SlideLedger const&) const = default;

private:
    struct Wait {
        int count = 0;
        double total = 0;
        double longest = 0;
        bool operator==(Wait const&) const = default;
    };
    std::optional<double> m_began;
    std::map<std::string, Wait> m_waits;
    double m_longestStall = 0;
};

}
