#pragma once

namespace tavras {

// The cancellation token of an import that finishes later, shared by
// reference between the code that starts it and the code that delivers it.
// Cancel and deliver run on the same thread, so the flag is a plain bool.
class PendingImport {
public:
    PendingImport() = default;
    PendingImport(PendingImport const&) = delete;
    PendingImport& operator=(PendingImport const&) = delete;

    bool isCancelled() const { return m_cancelled; }
    void cancel() { m_cancelled = true; }

    // The handler runs, if at all, before this returns.
    template<class T, class Handler>
    void deliver(T&& value, Handler&& handler) const
    {
        if (!m_cancelled)
            handler(static_cast<T&&>(value));
    }

private:
    bool m_cancelled = false;
};

}
