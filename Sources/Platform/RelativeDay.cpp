/*
 * Words a signed day offset with an ICU formatter built for each call, and gives an empty string
 * when ICU reports a failure.
 */
#include "Platform/RelativeDay.hpp"

#include <unicode/reldatefmt.h>

namespace tavras::platform {

std::string relativeDayText(int days, Locale const& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale(locale.identifier.c_str()), nullptr, UDAT_STYLE_LONG,
        UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    // Unlike formatNumeric(), format() prefers a word such as "Yesterday" to "1 day ago".
    formatter.format(static_cast<double>(days), UDAT_REL_UNIT_DAY, text, status);
    if (U_FAILURE(status))
        return {};
    std::string result;
    text.toUTF8String(result);
    return result;
}

}
