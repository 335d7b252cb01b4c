#pragma once

namespace tavras {

// Remembers that a piece of work was put off while nobody watched.
class HeldWork {
public:
    bool isPending() const { return m_isPending; }

    // Whether the work may run now. A run while watched covers any earlier
    // pending mark; a refusal leaves the work pending.
    bool ask(bool watching)
    {
        m_isPending = !watching;
        return watching;
    }

    // Whether held work is owed now; the caller runs it once.
    bool takePending()
    {
        bool const owed = m_isPending;
        m_isPending = false;
        return owed;
    }

    bool operator==(HeldWork const&) const = default;

private:
    bool m_isPending = false;
};

}
