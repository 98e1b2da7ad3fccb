// The review request's dates: UTC times kept as "yyyyMMddHHmmss" text, and the whole
// minutes between two of them (total minutes, not the minutes field).
//
//   prefs.setString(Define::keyLastCallReviewDate, ReviewRequestDate::format(now));
//   auto last = ReviewRequestDate::parse(prefs.getString(Define::keyLastCallReviewDate));
//   if (last && ReviewRequestDate::wholeMinutesBetween(*last, now) < interval) return;
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Velorin::Kivuto::ReviewRequestDate {

using TimePoint = std::chrono::system_clock::time_point;

std::string format(TimePoint utc);
// None for anything but fourteen digits that make a real date and time.
std::optional<TimePoint> parse(const std::string& text);
// Truncated towards zero; negative when `to` lies before `from`.
std::int64_t wholeMinutesBetween(TimePoint from, TimePoint to);

}  // namespace Velorin::Kivuto::ReviewRequestDate
