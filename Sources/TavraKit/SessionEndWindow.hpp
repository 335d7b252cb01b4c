#pragma once

namespace tavras {

// The span during which the login session is ending. A wait that began
// before a later `begin` does not close the window.
class SessionEndWindow {
public:
    bool isEnding() const { return m_isEnding; }

    int begin()
    {
        ++m_generation;
        m_isEnding = true;
        return m_generation;
    }

    void waitEnded(int generation)
    {
        if (generation == m_generation)
            m_isEnding = false;
    }

    bool operator==(SessionEndWindow const&) const = default;

private:
    bool m_isEnding = false;
    int m_generation = 0;
};

}
