/*
 * Holds the rules for adding, ageing, pinning and searching clipboard entries. The vector's order
 * carries meaning: new and bumped entries go to the front, and both trims treat the back as
 * oldest. Most removals share one helper that collects the ids of what it erases. Search splits
 * the folded query into words, scores each entry against them and returns copies, leaving the
 * history as it was.
 */
#include "TavraKit/Clipboard/ClipboardHistory.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <unordered_set>

namespace tavras {

namespace {

// These words are searched along with the app name, so "photo" finds a picture entry that has no
// such text.
std::string_view keywords(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text: return "text";
    case ClipboardKind::richText: return "formatted rich text styled";
    case ClipboardKind::link: return "link url web address";
    case ClipboardKind::image: return "image picture photo screenshot";
    case ClipboardKind::files: return "files file folder document";
    case ClipboardKind::color: return "colour color";
    }
    return {};
}

// The character that ends just before `offset` (a grapheme boundary).
std::string_view characterBefore(std::string_view text, std::size_t offset)
{
    // Between two ASCII bytes lies a character boundary (a CR LF pair is no
    // letter or number either way), so no break iterator is needed there.
    if (static_cast<unsigned char>(text[offset - 1]) < 0x80 && static_cast<unsigned char>(text[offset]) < 0x80)
        return text.substr(offset - 1, 1);
    // Only a short window before the offset is broken into characters, so
    // that scoring stays linear in long texts; a character longer than the
    // window (long emoji sequences) is neither letter nor number either way.
    std::size_t start = offset > 64 ? offset - 64 : 0;
    // Moves back over UTF-8 continuation bytes so that the window does not begin in the middle of
    // a scalar.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    auto const window = text.substr(start, offset - start);
    auto const last = platform::suffixCharacters(window, 1);
    return text.substr(offset - last.size(), last.size());
}

// Scores 4 when the text starts with the word, 3 when an occurrence follows something other than a
// letter or number, 2 when it occurs only inside other words, and 0 when it is absent. For "cat",
// the text "cat nap" gives 4, "a cat" 3 and "concat" 2.
int wordScore(std::string_view text, std::string_view word)
{
    if (text.starts_with(word))
        return 4;
    auto at = text.find(word);
    if (at == std::string_view::npos)
        return 0;
    while (at != std::string_view::npos) {
        if (at == 0)
            return 3;
        // The offset is above 0 here, and below the text's length because the word is not empty,
        // so the bytes on both sides can be read.
        auto const before = characterBefore(text, at);
        if (!platform::isLetterOrNumber(before))
            return 3;
        // Resume after the first scalar of this occurrence, so that overlapping
        // occurrences are seen; a word never begins inside a scalar.
        at = text.find(word, at + platform::scalarAt(text, at).length);
    }
    return 2;
}

// Runs of white space yield no empty words, and a blank query yields an empty list, which search
// takes to mean everything.
std::vector<std::string> queryWords(std::string_view query)
{
    std::vector<std::string> words;
    std::u32string word;
    for (char32_t c : platform::scalars(platform::folded(query))) {
        if (platform::hasWhiteSpaceProperty(c)) {
            if (!word.empty())
                words.push_back(platform::fromScalars(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(platform::fromScalars(word));
    return words;
}

int entryScore(ClipboardEntry const& entry, std::vector<std::string> const& words)
{
    auto const text = platform::folded(entry.text);
    // The space keeps the end of the app name from running into the first keyword.
    auto const labels = platform::folded(entry.sourceApp.value_or("") + " " + std::string(keywords(entry.kind)));
    int score = 0;
    for (auto const& word : words) {
        int const w = wordScore(text, word);
        // A match in the labels alone counts 1, less than any match in the text. For "cat photo",
        // a picture entry with the text "cat nap" scores 4 + 1 = 5.
        int const counts = wordScore(labels, word) >= 1 ? std::max(w, 1) : w;
        // One word without a match rules out the whole entry, whatever the others scored.
        if (counts == 0)
            return 0;
        score += counts;
    }
    return score;
}

// Trim passes a predicate that counts as it goes, so this relies on each entry being tested once,
// from front to back.
template<class Predicate>
std::vector<std::string> removeWhere(std::vector<ClipboardEntry>& entries, Predicate shouldGo)
{
    std::vector<std::string> removed;
    std::erase_if(entries, [&](ClipboardEntry const& e) {
        if (!shouldGo(e))
            return false;
        removed.push_back(e.id);
        return true;
    });
    return removed;
}

}

ClipboardHistory ClipboardHistory::sorted(std::vector<ClipboardEntry> entries)
{
    std::ranges::stable_sort(entries, [](ClipboardEntry const& a, ClipboardEntry const& b) { return a.copiedAt > b.copiedAt; });
    return { std::move(entries) };
}

// Returns a copy, so changing the result does not alter the history.
std::optional<ClipboardEntry> ClipboardHistory::entry(std::string_view id) const
{
    auto const found = std::ranges::find_if(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.id, id); });
    if (found == entries.end())
        return std::nullopt;
    return *found;
}

std::optional<ClipboardEntry> ClipboardHistory::entryWithFingerprint(std::string_view fingerprint) const
{
    auto const found = std::ranges::find_if(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.fingerprint, fingerprint); });
    if (found == entries.end())
        return std::nullopt;
    return *found;
}

std::vector<std::string> ClipboardHistory::insert(ClipboardEntry entry, int limit)
{
    auto replacedBy = [&](ClipboardEntry const& e) { return platform::sameText(e.fingerprint, entry.fingerprint) && !platform::sameText(e.id, entry.id); };
    // The pin has to be read before the next step erases the entries that carry it.
    if (std::ranges::any_of(entries, [&](ClipboardEntry const& e) { return replacedBy(e) && e.isPinned; }))
        entry.isPinned = true;
    auto removed = removeWhere(entries, replacedBy);
    // This id is not reported as removed: the new entry goes on using it, and the caller would
    // delete the item file that belongs to it.
    std::erase_if(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.id, entry.id); });
    entries.insert(entries.begin(), std::move(entry));
    // Trimming comes last so that the new entry counts towards the limit. With a limit of 0 an
    // unpinned new entry is itself removed and its id returned.
    auto trimmed = trim(limit);
    removed.insert(removed.end(), trimmed.begin(), trimmed.end());
    return removed;
}

std::vector<std::string> ClipboardHistory::trim(int limit)
{
    int unpinned = 0;
    // The short circuit keeps pinned entries out of the count. With a limit of 2 and the order
    // unpinned, pinned, unpinned, unpinned, only the last one goes.
    return removeWhere(entries, [&](ClipboardEntry const& e) { return !e.isPinned && ++unpinned > limit; });
}

// Pinned entries count towards the total but are never marked, so the history may stay over budget
// when they alone exceed it. With sizes 5, 4 and 3, newest first, and a budget of 9, dropping the
// 3 is enough.
std::vector<std::string> ClipboardHistory::trimToBytes(std::int64_t budget)
{
    std::int64_t total = 0;
    for (auto const& e : entries)
        total += e.byteSize;
    std::vector<std::string> marked;
    for (auto it = entries.rbegin(); it != entries.rend() && total > budget; ++it) {
        if (it->isPinned)
            continue;
        marked.push_back(it->id);
        total -= it->byteSize;
    }
    // Erasing waits until the backward walk is over, because removing elements during it would
    // invalidate its iterators.
    std::unordered_set<std::string> const going(marked.begin(), marked.end());
    std::erase_if(entries, [&](ClipboardEntry const& e) { return going.contains(e.id); });
    return marked;
}

std::vector<std::string> ClipboardHistory::forget(std::optional<double> olderThan, platform::Date now)
{
    if (!olderThan)
        return {};
    auto const cutOff = now.adding(-*olderThan);
    // An entry copied exactly at the cut-off stays.
    return removeWhere(entries, [&](ClipboardEntry const& e) { return !e.isPinned && e.copiedAt < cutOff; });
}

std::vector<std::string> ClipboardHistory::clear(bool keepingPinned)
{
    return removeWhere(entries, [&](ClipboardEntry const& e) { return !keepingPinned || !e.isPinned; });
}

void ClipboardHistory::bump(std::string_view id, platform::Date date)
{
    auto const found = std::ranges::find_if(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.id, id); });
    if (found == entries.end())
        return;
    // The entry is moved out first, since erasing invalidates the iterator and the later insert
    // shifts the rest.
    auto entry = std::move(*found);
    entries.erase(found);
    // A date earlier than the stored one still brings the entry to the top, but its time does not
    // go backwards.
    entry.copiedAt = std::max(entry.copiedAt, date);
    entries.insert(entries.begin(), std::move(entry));
}

// Changes only the flag: the entry keeps its place, and an unknown id does nothing.
void ClipboardHistory::setPinned(bool pinned, std::string_view id)
{
    auto const found = std::ranges::find_if(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.id, id); });
    if (found != entries.end())
        found->isPinned = pinned;
}

bool ClipboardHistory::remove(std::string_view id)
{
    // True when something was removed, false for an unknown id.
    return !removeWhere(entries, [&](ClipboardEntry const& e) { return platform::sameText(e.id, id); }).empty();
}

std::vector<ClipboardEntry> ClipboardHistory::search(std::string_view query) const
{
    // The pointers refer into entries, which stays unchanged during the search, so entries are
    // copied only once they have matched.
    std::vector<ClipboardEntry const*> places;
    for (auto const& e : entries) {
        if (e.isPinned)
            places.push_back(&e);
    }
    for (auto const& e : entries) {
        if (!e.isPinned)
            places.push_back(&e);
    }
    auto const words = queryWords(query);
    std::vector<std::pair<int, ClipboardEntry const*>> scored;
    for (auto const* e : places) {
        // A blank query gives each entry the same score, so the result is the full history with
        // pinned entries first.
        int const score = words.empty() ? 1 : entryScore(*e, words);
        if (score > 0)
            scored.emplace_back(score, e);
    }
    // The sort must be stable: it is what keeps pinned before unpinned, and the history's order
    // within each group, at equal scores.
    std::ranges::stable_sort(scored, [](auto const& a, auto const& b) { return a.first > b.first; });
    std::vector<ClipboardEntry> result;
    result.reserve(scored.size());
    for (auto const& [score, e] : scored)
        result.push_back(*e);
    return result;
}

ClipboardHistory ClipboardHistory::decode(platform::Decoder const& d)
{
    // Entries keep their stored order, as no sorting happens on reading.
    return { d.required<std::vector<ClipboardEntry>>("entries") };
}

void ClipboardHistory::encode(platform::Encoder& e) const
{
    e.set("entries", entries);
}

}
