/*
 * Holds edits as functions from a key's present value to its new one and runs them only when a
 * result is wanted, so they act on the newest reading. take() turns them into values to write and
 * remembers each as in flight; laidOver() then puts those values over a reading that still shows
 * an older one. read() ends an in-flight write once its value or a foreign one shows up, and
 * landed() ends it by number. Values are compared through same(), which judges the item lists by
 * what they import to.
 */
#include "TavraKit/MacDockEdits.hpp"

#include "TavraKit/DockStackOptions.hpp"
#include "TavraKit/MacDockTiles.hpp"
#include "TavraKit/TavrasDockItems.hpp"

#include <algorithm>

namespace tavras {

using platform::PropertyList;

namespace {

std::optional<MacDockEdits::Value> valueAt(MacDockEdits::Domain const& domain, std::string const& key)
{
    auto found = domain.find(key);
    if (found == domain.end())
        return std::nullopt;
    return found->second;
}

PropertyList::Array const* tileList(std::optional<PropertyList> const& value)
{
    if (!value || !value->array())
        return nullptr;
    // One entry that is not a dictionary disqualifies the whole list, so the importers in same()
    // are handed dictionaries only.
    for (auto const& tile : *value->array()) {
        if (!tile.dictionary())
            return nullptr;
    }
    return value->array();
}

struct Others {
    std::vector<std::string> folders;
    std::vector<std::string> links;
    std::map<std::string, DockStackOptions> stacks;
    std::vector<std::string> files;

    bool operator==(Others const&) const = default;
};

}

std::set<std::string> MacDockEdits::pendingKeys() const
{
    std::set<std::string> keys;
    for (auto const& [key, change] : m_changes)
        keys.insert(key);
    return keys;
}

void MacDockEdits::edit(std::string const& key, Change change)
{
    auto found = m_changes.find(key);
    if (found == m_changes.end()) {
        m_changes.emplace(key, std::move(change));
        return;
    }
    // A second edit of the same key is chained, not swapped in: it gets the first one's result as
    // its input. Both run later, against whatever the key holds then.
    found->second = [first = std::move(found->second), then = std::move(change)](std::optional<Value> const& value) { return then(first(value)); };
}

void MacDockEdits::set(std::string const& key, Value value)
{
    // Ignores its input, so it also overrides the outcome of edits chained before it.
    edit(key, [value = std::move(value)](std::optional<Value> const&) { return std::optional<Value>(value); });
}

MacDockEdits::Domain MacDockEdits::laidOver(Domain domain) const
{
    for (auto const& entry : m_onItsWay) {
        auto const& key = entry.first;
        auto const& write = entry.second;
        auto const now = valueAt(domain, key);
        // The write is laid over only while the domain shows a value from before it. With before
        // [A, B] and value C, a reading of A or B becomes C, while a foreign D stays visible.
        bool const notShownYet = std::any_of(write.before.begin(), write.before.end(), [&](std::optional<Value> const& old) { return same(key, old, now); });
        if (notShownYet)
            domain.insert_or_assign(key, write.value);
    }
    return domain;
}

MacDockEdits::Domain MacDockEdits::applied(Domain const& domain) const
{
    auto const base = laidOver(domain);
    auto result = base;
    for (auto const& [key, change] : m_changes) {
        if (auto value = change(valueAt(base, key)))
            result.insert_or_assign(key, std::move(*value));
    }
    return result;
}

std::set<std::string> MacDockEdits::read(Domain const& domain)
{
    // A record ends when its value has arrived, or when the key shows something it did not hold
    // before the write, which is then taken as someone else's change.
    std::erase_if(m_onItsWay, [&](auto const& entry) {
        auto const& key = entry.first;
        auto const& write = entry.second;
        auto const now = valueAt(domain, key);
        if (same(key, write.value, now))
            return true;
        return std::none_of(write.before.begin(), write.before.end(), [&](std::optional<Value> const& old) { return same(key, old, now); });
    });
    auto const shown = laidOver(domain);
    std::set<std::string> dropped;
    for (auto it = m_changes.begin(); it != m_changes.end();) {
        // The reading is compared with in-flight values laid over it, so a slow write of our own
        // does not look like a foreign change and cost the person a newer edit.
        if (!same(it->first, valueAt(shown, it->first), valueAt(m_known, it->first))) {
            dropped.insert(it->first);
            it = m_changes.erase(it);
        } else {
            ++it;
        }
    }
    m_known = shown;
    return dropped;
}

MacDockEdits::Domain MacDockEdits::take(Domain const& fresh)
{
    // Goes first so that an edit whose key someone else has changed is dropped instead of written
    // over that change.
    read(fresh);
    auto const base = laidOver(fresh);
    Domain out;
    for (auto const& [key, change] : m_changes) {
        if (auto value = change(valueAt(base, key)))
            out.insert_or_assign(key, std::move(*value));
    }
    m_changes.clear();
    // Written values count as known at once; otherwise the next read() would find them different
    // from m_known and drop an edit made since this call.
    for (auto const& [key, value] : out)
        m_known.insert_or_assign(key, value);
    if (!out.empty()) {
        ++m_lastWrite;
        for (auto const& [key, value] : out) {
            std::vector<std::optional<Value>> before;
            // A key written again while in flight keeps its older values: A written to B, then to
            // C, gives before [A, B]. Without them a late reading of A or B would pass for a
            // foreign change.
            if (auto found = m_onItsWay.find(key); found != m_onItsWay.end()) {
                before = found->second.before;
                before.push_back(found->second.value);
            } else {
                before.push_back(valueAt(fresh, key));
            }
            m_onItsWay.insert_or_assign(key, OnItsWay { value, std::move(before), m_lastWrite });
        }
    }
    return out;
}

void MacDockEdits::landed(int through)
{
    // A key written again carries the newer number, so landing write 1 leaves the record of write
    // 2 in place.
    std::erase_if(m_onItsWay, [&](auto const& entry) { return entry.second.write <= through; });
}

std::vector<std::string> MacDockEdits::revertedKeys(Domain const& written, Domain const& before, Domain const& now)
{
    std::vector<std::string> keys;
    for (auto const& [key, value] : written) {
        auto const current = valueAt(now, key);
        // The first test matters where old and new value are the same: a write that changed
        // nothing is not reported as reverted.
        if (!same(key, current, value) && same(key, current, valueAt(before, key)))
            keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool MacDockEdits::same(std::string_view key, std::optional<Value> const& a, std::optional<Value> const& b)
{
    if (key == MacDockTiles::appsKey) {
        auto const* x = tileList(a);
        auto const* y = tileList(b);
        // Two values that are not tile lists, absent ones included, count as the same; such a
        // value and a real list do not.
        if (!x || !y)
            return !x && !y;
        return TavrasDockItems::importing(*x) == TavrasDockItems::importing(*y);
    }
    if (key == MacDockTiles::othersKey) {
        auto const* x = tileList(a);
        auto const* y = tileList(b);
        if (!x || !y)
            return !x && !y;
        auto const others = [](PropertyList::Array const& list) {
            return Others { TavrasDockItems::importingFolders(list), TavrasDockItems::importingLinks(list), DockStackOptions::macDock(list), TavrasDockItems::importingFiles(list) };
        };
        return others(*x) == others(*y);
    }
    return a == b;
}

}
