#pragma once

#include <mutex>

namespace tavras {

// Lets the app stop every later claim of the Dock journal once it has stood
// down; any thread may ask or change it.
class DockHideStanding {
public:
    void standDown();
    void standUp();
    bool hasStoodDown() const;

private:
    mutable std::mutex m_lock;
    bool m_stoodDown = false;
};

}
