// Serials of newly composed trains: local date and time as "yyyyMMddhhmmss" with the hour on
// the 12-hour clock (01-12, no AM/PM), the form the stored records have always used.
//
//   std::string s = TrainSerial::fromLocalTime(tm);  // 13:05:09 -> "...010509"
//   std::string t = TrainSerial::now();
#pragma once
#include <ctime>
#include <string>

namespace Velorin::Kivuto {

class TrainSerial {
public:
    TrainSerial() = delete;
    static std::string fromLocalTime(const std::tm& local);
    static std::string now();
};

}  // namespace Velorin::Kivuto
