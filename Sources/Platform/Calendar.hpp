#pragma once

#include "Platform/Date.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavras::platform {

struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;   // 1-12
    std::optional<int> day;     // 1-31
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> weekday; // 1 = Sunday ... 7 = Saturday

    bool operator==(DateComponents const&) const = default;
};

enum class CalendarUnit { second, minute, hour, day, month, year };

// A calendar (Gregorian unless made otherwise) in a time zone and locale.
// Time rules take one as an argument; nothing here reads the system's clock
// or zone.
class Calendar {
public:
    static constexpr std::string_view gregorianIdentifier = "gregorian";

    // Throws std::invalid_argument for a zone that the time-zone data does not know.
    static Calendar gregorian(std::string_view timeZoneID, std::string_view localeID = "en_US_POSIX");
    // The Gregorian calendar in this process's time zone, for the few readers
    // that the platform ties to the current calendar; UTC when the host's
    // zone cannot be found.
    static Calendar current();
    // Another calendar system by its identifier ("buddhist", "hebrew",
    // "japanese", "islamic" ...); throws std::invalid_argument for an unknown
    // identifier or zone. Components carry the calendar's extended year.
    static Calendar withIdentifier(std::string_view identifier, std::string_view timeZoneID, std::string_view localeID = "en_US_POSIX");
    // Whether the time-zone data builds a zone from the identifier.
    static bool knowsTimeZone(std::string_view timeZoneID);

    Calendar(Calendar const&);
    Calendar& operator=(Calendar const&);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    std::string const& identifier() const;
    std::string const& timeZoneID() const;
    std::string const& localeID() const;
    // 1 = Sunday, as the locale has it.
    int firstWeekday() const;

    Date startOfDay(Date date) const;
    Date adding(CalendarUnit unit, int amount, Date date) const;
    // The same day at the given wall time; a skipped wall time takes the next valid one.
    Date settingTime(int hour, int minute, int second, Date day) const;
    DateComponents components(Date date) const;
    // Missing fields take their lowest value (January, the 1st, midnight).
    Date date(DateComponents const& components) const;
    // Whole units from `from` to `to` as the calendar counts them (negative
    // when `to` is earlier); nothing when the calendar cannot count them.
    std::optional<int> difference(CalendarUnit unit, Date from, Date to) const;
    // Seconds east of UTC at that moment.
    int secondsFromGMT(Date date) const;
    // The date written in this calendar, zone and locale with the locale's
    // own pattern for a template of pattern letters ("dMMM", "dMMMjm").
    std::string localizedText(Date date, std::string_view dateTemplate) const;
    // The date in a locale's own styles (a style of none leaves that part
    // out), in this calendar and zone.
    enum class TextStyle { none, shortStyle };
    std::string styledText(Date date, TextStyle dateStyle, TextStyle timeStyle, std::string_view localeID) const;

    struct Impl;

private:
    explicit Calendar(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m_impl;
};

}
