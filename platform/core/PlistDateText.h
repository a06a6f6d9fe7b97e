#pragma once
// Dates as XML property lists write them: "YYYY-MM-DDTHH:MM:SSZ" in UTC, proleptic Gregorian, for
// the years 0000 to 9999, read and written with 64-bit arithmetic (no time_t or 32-bit limits).
#include <optional>
#include <string>
#include <string_view>

namespace platform::PlistDateText {

// Seconds since 2001-01-01 00:00:00 UTC of the text; nothing unless it is exactly that form with a
// real calendar day and a time of day from 00:00:00 to 23:59:59.
std::optional<double> secondsSince2001(std::string_view text);

// The text of the second the moment falls in; nothing for a moment that is not a number or lies
// outside the years 0000 to 9999.
std::optional<std::string> text(double secondsSince2001);

}  // namespace platform::PlistDateText
