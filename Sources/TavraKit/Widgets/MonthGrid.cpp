/*
 * Builds the sheet for the month that contains the date: localized title, weekday header and rows
 * of seven cells. Header and cells both start at the calendar's first weekday, which keeps each
 * day under its name.
 */
#include "TavraKit/Widgets/MonthGrid.hpp"

namespace tavras {

MonthGrid MonthGrid::make(platform::Date date, platform::Calendar const& calendar, platform::Locale const& locale, bool marksToday)
{
    auto const local = calendar.withLocale(locale.identifier);
    MonthGrid grid;
    grid.title = local.localizedText(date, "MMMMyyyy");
    int const first = local.firstWeekday();
    auto const symbols = local.veryShortStandaloneWeekdaySymbols();
    // Weekdays count from 1, the symbols from index 0: a first weekday of 2 reads indices 1 to 6,
    // then 0.
    for (int i = 0; i < 7; ++i)
        grid.weekdays.push_back(symbols.size() == 7 ? symbols[static_cast<std::size_t>((i + first - 1) % 7)] : std::string());
    grid.today = marksToday ? local.components(date).day.value_or(0) : 0;

    auto const month = local.interval(platform::CalendarUnit::month, date);
    platform::Date const start = month ? month->start : date;
    int const days = local.daysInMonth(date) > 0 ? local.daysInMonth(date) : 30;
    // Adding 7 keeps the remainder from going negative: a month starting on weekday 1 in a week
    // starting on 2 gets (1 - 2 + 7) % 7 = 6 blanks.
    int const leading = (local.components(start).weekday.value_or(1) - first + 7) % 7;

    std::vector<std::optional<int>> cells(static_cast<std::size_t>(leading));
    for (int day = 1; day <= days; ++day)
        cells.emplace_back(day);
    // 6 blanks and 30 days make 36 cells, padded to 42, so the slicing below never runs past the
    // end.
    if (cells.size() % 7 != 0)
        cells.resize(cells.size() + 7 - cells.size() % 7);
    for (std::size_t i = 0; i < cells.size(); i += 7)
        grid.weeks.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(i), cells.begin() + static_cast<std::ptrdiff_t>(i + 7));
    return grid;
}

}
