/*
 * Formats a calendar time as a string of digits, with now() passing the current local time through
 * fromLocalTime().
 */
#include "composition/train_serial.h"

#include <cstdio>

namespace Velorin::Kivuto {

std::string TrainSerial::fromLocalTime(const std::tm& t) {
    // Hour 13 gives 1; hours 0 and 12 both give 0, written as 12.
    int hour12 = t.tm_hour % 12;
    if (hour12 == 0) hour12 = 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, hour12,
                  t.tm_min, t.tm_sec);
    return buf;
}

std::string TrainSerial::now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fromLocalTime(local);
}

}  // namespace Velorin::Kivuto
