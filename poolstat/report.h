// The figures of the progress report, computed from the records alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "index/record.h"
#include "pool/topic.h"
#include "progress/score_percent.h"

// One row of the table: a topic, or the whole pool. The sums are wide: counters that no
// drill produces (negative ones) must add up without overflow. With at most 32767
// records of 16-bit counters they never leave the 32-bit range, so the whole pool's
// answered and correct are the same figures as the drill's overall totals.
struct TopicRow {
    std::string topic;               // the raw bytes of the topic name
    std::int64_t questions = 0;
    std::int64_t closed = 0;         // correct in a row at or above the cutoff
    std::int64_t open = 0;
    std::int64_t never_answered = 0; // times answered is 0
    std::int64_t answered = 0;
    std::int64_t correct = 0;
};

struct WeakQuestion {
    std::size_t index = 0;           // position in the index file
    std::string id;
    std::int16_t times_answered = 0;
    std::int16_t times_correct = 0;
    std::int16_t correct_in_row = 0;
    std::int64_t wrong = 0;
    std::int64_t score = 0;
};

struct Report {
    std::vector<TopicRow> topics;    // in the order of each topic's first question
    TopicRow whole_pool;
    std::vector<WeakQuestion> weakest;
};

inline constexpr std::size_t kDefaultWeakest = 10;

// The table and up to `weakest_count` weakest questions: answered ones with at least one
// wrong answer, most wrong answers first, then the lower score, then index order.
Report make_report(std::span<const IndexRecord> records, std::int16_t cutoff, std::size_t weakest_count);
