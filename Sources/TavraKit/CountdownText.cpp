/*
 * Turns countdowns into short lines of text. text() does it for one countdown and texts() for a
 * list, which it also filters and sorts; both count with daysLeft() and word the result with
 * line().
 */
#include "TavraKit/CountdownText.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::CountdownText {

namespace {

std::optional<std::string> line(std::string const& title, int days)
{
    auto const trimmedTitle = platform::trimmed(title);
    // The trimmed title is used for the line as well as for this test, so stray white space never
    // shows.
    if (trimmedTitle.empty() || days < 0)
        return std::nullopt;
    if (days == 0)
        return "Today: " + trimmedTitle;
    if (days == 1)
        return "Tomorrow: " + trimmedTitle;
    return std::to_string(days) + " days until " + trimmedTitle;
}

}

int daysLeft(platform::Date until, platform::Date now, platform::Calendar const& calendar)
{
    // Counting from midnight to midnight makes 23:00 today to 01:00 tomorrow one day, though it is
    // two hours. The fallback of 0 reads as "Today" in the lines.
    return calendar.difference(platform::CalendarUnit::day, calendar.startOfDay(now), calendar.startOfDay(until)).value_or(0);
}

std::optional<std::string> text(Countdown const& countdown, platform::Date now, platform::Calendar const& calendar)
{
    return line(countdown.title, daysLeft(countdown.date, now, calendar));
}

std::vector<std::string> texts(std::vector<Countdown> const& countdowns, platform::Date now, platform::Calendar const& calendar, int withinDays)
{
    struct Entry {
        // Points into the caller's list, which must outlive the entries; they are gone when
        // texts() returns.
        Countdown const* countdown;
        int days;
    };
    std::vector<Entry> entries;
    for (auto const& countdown : countdowns) {
        int const days = daysLeft(countdown.date, now, calendar);
        // Past days are dropped, and a negative withinDays lets nothing through.
        if (days >= 0 && days <= withinDays)
            entries.push_back({ &countdown, days });
    }
    // The days are compared first, so the title matters only within one day. Being stable, the
    // sort leaves countdowns with equal days and titles in the order given.
    std::ranges::stable_sort(entries, [](Entry const& a, Entry const& b) {
        if (a.days != b.days)
            return a.days < b.days;
        return platform::compareTexts(a.countdown->title, b.countdown->title) < 0;
    });
    std::vector<std::string> result;
    for (auto const& entry : entries) {
        // A blank title has no line, so the result can be shorter than the list of entries.
        if (auto text = line(entry.countdown->title, entry.days))
            result.push_back(std::move(*text));
    }
    return result;
}

}
