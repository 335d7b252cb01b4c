#pragma once

#include "Platform/PropertyList.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The product's edits of the macOS Dock's domain not yet written, the values
// it last knew and the writes still on their way, so that reading the domain
// back neither takes an in-flight write for the person's change nor loses
// the person's change to a stale edit.
class MacDockEdits {
public:
    using Value = platform::PropertyList;
    using Domain = platform::PropertyList::Dictionary;
    // The key's value now (may be absent) → its new value (absent leaves it).
    using Change = std::function<std::optional<Value>(std::optional<Value> const&)>;

    bool isEmpty() const { return m_changes.empty(); }
    std::set<std::string> pendingKeys() const;
    int lastWrite() const { return m_lastWrite; }

    void edit(std::string const& key, Change change);
    void set(std::string const& key, Value value);

    // The domain as it will read once the pending edits are written.
    Domain applied(Domain const& domain) const;
    // The keys whose pending edits were dropped: someone else changed them.
    std::set<std::string> read(Domain const& domain);
    // The values to write now, as write number lastWrite().
    Domain take(Domain const& fresh);
    void landed(int through);

    // The keys the Dock has put back to their old values over a write.
    static std::vector<std::string> revertedKeys(Domain const& written, Domain const& before, Domain const& now);
    // Item lists by meaning (apps, folders, links, files, stack options),
    // whatever bookkeeping the Dock puts in; other values as objects.
    static bool same(std::string_view key, std::optional<Value> const& a, std::optional<Value> const& b);

private:
    struct OnItsWay {
        Value value;
        // What the key held before this write and the earlier ones still on
        // their way, oldest first.
        std::vector<std::optional<Value>> before;
        int write = 0;
    };

    Domain laidOver(Domain domain) const;

    std::map<std::string, Change> m_changes;
    Domain m_known;
    std::map<std::string, OnItsWay> m_onItsWay;
    int m_lastWrite = 0;
};

}
