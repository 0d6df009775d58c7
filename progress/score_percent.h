// A score as every program shows it: the share of right answers in whole percent.
#pragma once

#include <cstdint>

// correct x 100 / answered, rounded towards zero; 0 when answered is 0.
inline std::int64_t score_percent(std::int64_t correct, std::int64_t answered) {
    return answered == 0 ? 0 : correct * 100 / answered;
}
