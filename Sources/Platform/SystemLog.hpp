#pragma once

#include <string>
#include <vector>

namespace tavras::platform::SystemLog {

// One line to the system log (syslog, identity "com.orlavin.tavras").
void write(std::string const& line);

// Collects the lines written while it lives, so tests can read what a
// program logged without reading the system's log.
class Watch {
public:
    Watch();
    ~Watch();
    Watch(Watch const&) = delete;
    Watch& operator=(Watch const&) = delete;

    std::vector<std::string> lines() const;

private:
    friend void write(std::string const& line);
    std::vector<std::string> m_lines;
};

}
