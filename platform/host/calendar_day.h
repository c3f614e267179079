#pragma once
// The day on the device's calendar, counted from 1970-01-01 in local time: the day a kept
// record's schedule reads in the window and the browser, where a child comes back
// tomorrow.

#include <ctime>

namespace huruf {

inline int calendarDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return int((now + local.tm_gmtoff) / 86'400);
}

}  // namespace huruf
