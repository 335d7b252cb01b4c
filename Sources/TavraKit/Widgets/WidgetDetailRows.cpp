/*
 * Turns the world clocks and countdowns of a snapshot into label and value rows. Both read the
 * time, calendar and locale from that one snapshot, so the rows of a call agree with each other.
 */
#include "TavraKit/Widgets/WidgetDetailRows.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Widgets/WidgetData.hpp"
#include "TavraKit/Widgets/WidgetFace.hpp"
#include "TavraKit/Widgets/WorldCities.hpp"
#include "TavraKit/Widgets/WorldClockLine.hpp"

#include <algorithm>

namespace tavras {

std::vector<widgetface::Row> WidgetDetailRows::worldClocks(WidgetData const& data)
{
    auto const& local = data.calendar.timeZoneID();
    std::vector<widgetface::Row> rows;
    for (auto const& id : data.worldClocks) {
        // An unknown identifier shows the local time, but the row's name is still looked up from
        // the identifier itself.
        std::string const zone = platform::Calendar::knowsTimeZone(id) ? id : local;
        auto value = WidgetFace::timeText(data.now, zone, data);
        auto const offset = WorldClockLine::offsetText(zone, local, data.now, data.locale);
        if (!offset.empty())
            value += "  " + offset;
        rows.push_back({ WorldCities::name(id), std::move(value), std::nullopt });
    }
    return rows;
}

std::vector<widgetface::Row> WidgetDetailRows::countdowns(WidgetData const& data)
{
    struct Due {
        std::string title;
        platform::Date date;
        int days;
    };
    auto const today = data.calendar.startOfDay(data.now);
    std::vector<Due> due;
    for (auto const& countdown : data.countdowns) {
        auto title = platform::trimmed(countdown.title);
        // Counted from start of day to start of day, so tomorrow morning is 1 day away even late
        // this evening. A difference the calendar cannot give counts as today.
        int const days = data.calendar.difference(platform::CalendarUnit::day, today, data.calendar.startOfDay(countdown.date)).value_or(0);
        if (!title.empty() && days >= 0)
            due.push_back({ std::move(title), countdown.date, days });
    }
    std::stable_sort(due.begin(), due.end(), [](Due const& a, Due const& b) {
        if (a.days != b.days)
            return a.days < b.days;
        return a.title < b.title;
    });
    std::vector<widgetface::Row> rows;
    for (auto const& d : due) {
        // Past days were dropped above, so only 0 and 1 get the relative wording; 5 reads "5
        // days".
        auto const when = d.days > 1 ? std::to_string(d.days) + " days" : PersonLocale::relativeDay(d.days, data.locale);
        rows.push_back({ d.title, WidgetFace::dateText(d.date, "EEEdMMMyyyy", data) + " (" + when + ")", std::nullopt });
    }
    return rows;
}

}
