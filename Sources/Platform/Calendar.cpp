/*
 * Does date arithmetic, field reading and date text on one ICU calendar held in Impl. The usual
 * path is that `at` loads a date into that object, fields are read or replaced there, and `now`
 * reads the resulting moment back. Const methods therefore change shared state: they set or clear
 * the time before using it, so nothing carries over between calls, but two threads must not use
 * one Calendar at once. Copies clone the ICU object and are independent.
 */
#include "Platform/Calendar.hpp"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

namespace tavras::platform {

namespace {

// Years use the extended year, one unbroken count across eras, in which 1 BC is year 0 of the
// Gregorian calendar.
UCalendarDateFields field(CalendarUnit unit)
{
    switch (unit) {
    case CalendarUnit::second:
        return UCAL_SECOND;
    case CalendarUnit::minute:
        return UCAL_MINUTE;
    case CalendarUnit::hour:
        return UCAL_HOUR;
    case CalendarUnit::day:
        return UCAL_DATE;
    case CalendarUnit::month:
        return UCAL_MONTH;
    case CalendarUnit::year:
        return UCAL_EXTENDED_YEAR;
    }
    return UCAL_DATE;
}

icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// ICU answers an unknown identifier with a zone named "Etc/Unknown" and not with null, so the name
// has to be checked.
std::unique_ptr<icu::TimeZone> knownZone(std::string_view timeZoneID)
{
    auto zone = std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(timeZoneID)));
    icu::UnicodeString resolved;
    zone->getID(resolved);
    if (resolved == icu::UnicodeString("Etc/Unknown"))
        throw std::invalid_argument("Unknown time zone \"" + std::string(timeZoneID) + "\"");
    return zone;
}

}

struct Calendar::Impl {
    std::string identifier = std::string(gregorianIdentifier);
    std::string zoneID;
    std::string localeID;
    std::unique_ptr<icu::Calendar> calendar;

    // Loads a moment, in the milliseconds since 1970 that ICU counts in. The reference is to the
    // shared object, so the next call overwrites what it shows.
    icu::Calendar& at(Date date) const
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(date.unixTime() * 1000.0, status);
        return *calendar;
    }

    // Does not read the clock: it has ICU work out the moment that the fields set so far stand
    // for.
    Date now() const
    {
        UErrorCode status = U_ZERO_ERROR;
        double ms = calendar->getTime(status);
        return Date::fromUnixTime(ms / 1000.0);
    }

    int get(UCalendarDateFields field) const
    {
        UErrorCode status = U_ZERO_ERROR;
        return calendar->get(field, status);
    }
};

Calendar::Calendar(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// Builds a zone and drops it, so the answer agrees with what the factories accept.
bool Calendar::knowsTimeZone(std::string_view timeZoneID)
{
    try {
        knownZone(timeZoneID);
        return true;
    } catch (std::invalid_argument const&) {
        return false;
    }
}

Calendar Calendar::gregorian(std::string_view timeZoneID, std::string_view localeID)
{
    auto zone = knownZone(timeZoneID);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(std::string(localeID).c_str());
    // ICU's constructor takes ownership of the zone, hence the release.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(), locale, status);
    if (U_FAILURE(status))
        throw std::invalid_argument("Cannot make a calendar for \"" + std::string(localeID) + "\"");
    // Never switch to the Julian calendar for old dates.
    calendar->setGregorianChange(-8.64e15, status);
    // Where clocks jump from 02:00 to 03:00, a wall time of 02:30 becomes 03:00. Where an hour
    // repeats, its first pass is taken.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    auto impl = std::make_unique<Impl>();
    impl->zoneID = std::string(timeZoneID);
    impl->localeID = std::string(localeID);
    impl->calendar = std::move(calendar);
    return Calendar(std::move(impl));
}

Calendar Calendar::current()
{
    auto zone = std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (zone)
        zone->getID(id);
    std::string text;
    id.toUTF8String(text);
    if (text.empty() || text == "Etc/Unknown")
        text = "UTC";
    // The host's zone may have a name that `knownZone` refuses, so UTC is the fallback here too.
    try {
        return gregorian(text);
    } catch (std::invalid_argument const&) {
        return gregorian("UTC");
    }
}

Calendar Calendar::withIdentifier(std::string_view identifier, std::string_view timeZoneID, std::string_view localeID)
{
    // Uses the Gregorian factory because that one also moves the Julian changeover out of reach;
    // ICU's default puts it in 1582.
    if (identifier == gregorianIdentifier)
        return gregorian(timeZoneID, localeID);
    auto zone = knownZone(timeZoneID);
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(std::string(localeID).c_str());
    // ICU chooses the calendar system from this locale keyword.
    locale.setKeywordValue("calendar", std::string(identifier).c_str(), status);
    auto calendar = std::unique_ptr<icu::Calendar>(icu::Calendar::createInstance(zone.release(), locale, status));
    // ICU falls back to the Gregorian calendar for an identifier it does not know.
    if (U_FAILURE(status) || !calendar || identifier != calendar->getType())
        throw std::invalid_argument("Unknown calendar \"" + std::string(identifier) + "\"");
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    auto impl = std::make_unique<Impl>();
    impl->identifier = std::string(identifier);
    impl->zoneID = std::string(timeZoneID);
    impl->localeID = std::string(localeID);
    impl->calendar = std::move(calendar);
    return Calendar(std::move(impl));
}

// Clones the ICU calendar, since sharing it would let one copy's calls disturb the other's.
Calendar::Calendar(Calendar const& other)
    : m_impl(std::make_unique<Impl>(Impl { other.m_impl->identifier, other.m_impl->zoneID, other.m_impl->localeID, std::unique_ptr<icu::Calendar>(other.m_impl->calendar->clone()) }))
{
}

Calendar& Calendar::operator=(Calendar const& other)
{
    // Makes the full copy first and then moves it in, so a copy that throws leaves this calendar
    // unchanged.
    if (this != &other)
        *this = Calendar(other);
    return *this;
}

// Defaulted here because destroying the unique_ptr needs the complete Impl. A moved-from Calendar
// has no Impl, so it may only be assigned to or destroyed.
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

std::string const& Calendar::identifier() const { return m_impl->identifier; }
std::string const& Calendar::timeZoneID() const { return m_impl->zoneID; }
std::string const& Calendar::localeID() const { return m_impl->localeID; }

int Calendar::firstWeekday() const
{
    return static_cast<int>(m_impl->calendar->getFirstDayOfWeek());
}

Date Calendar::startOfDay(Date date) const
{
    // The day's fields must be read before `clear` wipes them. Only year, month and day go back
    // in, so the time falls to midnight, or to the first valid moment in a zone that skips
    // midnight that day.
    auto& c = m_impl->at(date);
    int const year = m_impl->get(UCAL_EXTENDED_YEAR);
    int const month = m_impl->get(UCAL_MONTH);
    int const day = m_impl->get(UCAL_DATE);
    c.clear();
    c.set(UCAL_EXTENDED_YEAR, year);
    c.set(UCAL_MONTH, month);
    c.set(UCAL_DATE, day);
    return m_impl->now();
}

// Seconds, minutes and hours are fixed lengths of time. Days and larger units follow the wall
// clock: one day across a spring change may be 23 hours, and January 31 plus one month is pinned
// to the last day of February.
Date Calendar::adding(CalendarUnit unit, int amount, Date date) const
{
    switch (unit) {
    case CalendarUnit::second:
        return date.adding(amount);
    case CalendarUnit::minute:
        return date.adding(amount * 60.0);
    case CalendarUnit::hour:
        return date.adding(amount * 3600.0);
    default:
        break;
    }
    auto& c = m_impl->at(date);
    UErrorCode status = U_ZERO_ERROR;
    c.add(field(unit), amount, status);
    return m_impl->now();
}

// Clearing also drops the fraction of a second. The calendar is lenient, so values out of range
// roll over: hour 24 gives the next day's midnight.
Date Calendar::settingTime(int hour, int minute, int second, Date day) const
{
    auto& c = m_impl->at(day);
    int const year = m_impl->get(UCAL_EXTENDED_YEAR);
    int const month = m_impl->get(UCAL_MONTH);
    int const date = m_impl->get(UCAL_DATE);
    c.clear();
    c.set(UCAL_EXTENDED_YEAR, year);
    c.set(UCAL_MONTH, month);
    c.set(UCAL_DATE, date);
    c.set(UCAL_HOUR_OF_DAY, hour);
    c.set(UCAL_MINUTE, minute);
    c.set(UCAL_SECOND, second);
    return m_impl->now();
}

DateComponents Calendar::components(Date date) const
{
    m_impl->at(date);
    DateComponents result;
    result.year = m_impl->get(UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, so January arrives as 0 and leaves as 1. `date` takes the 1 off
    // again.
    result.month = m_impl->get(UCAL_MONTH) + 1;
    result.day = m_impl->get(UCAL_DATE);
    result.hour = m_impl->get(UCAL_HOUR_OF_DAY);
    result.minute = m_impl->get(UCAL_MINUTE);
    result.second = m_impl->get(UCAL_SECOND);
    result.weekday = m_impl->get(UCAL_DAY_OF_WEEK);
    return result;
}

// The weekday is not read; year, month and day decide. Values out of range roll over, so month 14
// in the Gregorian calendar is February of the next year.
Date Calendar::date(DateComponents const& components) const
{
    auto& c = *m_impl->calendar;
    c.clear();
    c.set(UCAL_EXTENDED_YEAR, components.year.value_or(1));
    c.set(UCAL_MONTH, components.month.value_or(1) - 1);
    c.set(UCAL_DATE, components.day.value_or(1));
    c.set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    c.set(UCAL_MINUTE, components.minute.value_or(0));
    c.set(UCAL_SECOND, components.second.value_or(0));
    return m_impl->now();
}

std::optional<int> Calendar::difference(CalendarUnit unit, Date from, Date to) const
{
    // Infinite and NaN dates have no place in a calendar and are turned away before ICU sees them.
    if (!std::isfinite(from.secondsSinceReferenceDate) || !std::isfinite(to.secondsSinceReferenceDate))
        return std::nullopt;
    auto& c = *m_impl->calendar;
    UErrorCode status = U_ZERO_ERROR;
    // Strict, so that a moment outside the calendar's range fails instead of being pinned.
    c.setLenient(false);
    c.setTime(from.unixTime() * 1000.0, status);
    int32_t result = 0;
    if (U_SUCCESS(status))
        result = c.fieldDifference(to.unixTime() * 1000.0, field(unit), status);
    // Must come before the failure return. The ICU object is shared, and left strict it would
    // refuse the rolled-over values that `settingTime` and `date` accept.
    c.setLenient(true);
    if (U_FAILURE(status))
        return std::nullopt;
    return result;
}

int Calendar::secondsFromGMT(Date date) const
{
    // ICU keeps the zone's base offset and the daylight saving part apart, in milliseconds: New
    // York in summer is (-18,000,000 + 3,600,000) / 1000 = -14,400 seconds.
    m_impl->at(date);
    return (m_impl->get(UCAL_ZONE_OFFSET) + m_impl->get(UCAL_DST_OFFSET)) / 1000;
}

std::string Calendar::localizedText(Date date, std::string_view dateTemplate) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(m_impl->localeID.c_str());
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return {};
    // The template names the fields and the locale decides their order and punctuation: "dMMM"
    // becomes "MMM d" in US English.
    auto pattern = generator->getBestPattern(toUnicode(dateTemplate), status);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    // The formatter starts with a calendar of its own in the default zone; this replaces it with a
    // copy of ours, so the text follows our zone and calendar system.
    formatter.setCalendar(*m_impl->calendar);
    icu::UnicodeString text;
    formatter.format(date.unixTime() * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

// The caller's locale shapes the text here, not the one this calendar was made with. The result is
// empty when ICU has no formatter to give.
std::string Calendar::styledText(Date date, TextStyle dateStyle, TextStyle timeStyle, std::string_view localeID) const
{
    auto style = [](TextStyle t) { return t == TextStyle::none ? icu::DateFormat::kNone : icu::DateFormat::kShort; };
    icu::Locale locale(std::string(localeID).c_str());
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(style(dateStyle), style(timeStyle), locale));
    if (!formatter)
        return {};
    formatter->setCalendar(*m_impl->calendar);
    icu::UnicodeString text;
    formatter->format(date.unixTime() * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}
