/*
 * Turns a UTC time into fourteen digits and back with the chrono calendar types, so no time zone
 * or locale comes into it. Fractions of a second are lost in format(), and parse() returns the
 * start of that second.
 */
#include "shell/review_request_date.h"

#include <cstdio>

namespace Velorin::Kivuto::ReviewRequestDate {

using namespace std::chrono;

std::string format(TimePoint utc) {
    // floor rounds to the earlier second and day even before 1970, so secs - day stays within 0 to
    // 86399.
    const sys_seconds secs = floor<seconds>(utc);
    const sys_days day = floor<days>(secs);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> hms(secs - day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<TimePoint> parse(const std::string& text) {
    if (text.size() != 14) return std::nullopt;
    // Checked before num() runs: stoi would throw on letters and accept a sign or leading spaces.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto num = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
    const year_month_day ymd{year(num(0, 4)), month(static_cast<unsigned>(num(4, 2))), day(static_cast<unsigned>(num(6, 2)))};
    const int h = num(8, 2), m = num(10, 2), s = num(12, 2);
    // ok() knows month lengths and leap years, so 20230229 is refused and 20240229 passes.
    if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
    return sys_days(ymd) + hours(h) + minutes(m) + seconds(s);
}

// 119 seconds give 1, and -119 seconds give -1.
std::int64_t wholeMinutesBetween(TimePoint from, TimePoint to) { return duration_cast<minutes>(to - from).count(); }

}  // namespace Velorin::Kivuto::ReviewRequestDate
