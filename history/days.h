// Days of 86400 seconds, as the answer log's times are counted in them.
#pragma once

#include <cstdint>

inline constexpr std::int64_t kSecondsPerDay = 86400;

// The day that `seconds` after 1970-01-01 00:00 falls on, counted from that date and
// rounded down, so that a time before 1970 falls on its own day too.
inline std::int64_t day_number(std::int64_t seconds) {
    return seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
}
