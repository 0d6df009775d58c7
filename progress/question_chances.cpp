#include "progress/question_chances.h"

#include "memory/model.h"
#include "progress/chance.h"
#include "progress/score_distribution.h"
#include "progress/short_key.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The records of each ID: the first by the ID's number in `ids`, the others chained.
struct RecordsById {
    ShortKeyTable ids;
    std::vector<std::size_t> first;  // by the ID's number
    std::vector<std::size_t> next;   // by record: the next record of its ID, or kNone
};

RecordsById records_by_id(std::span<const IndexRecord> records) {
    RecordsById by_id;
    by_id.next.assign(records.size(), kNone);
    std::vector<std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i) {
        bool added = false;
        const std::size_t n = by_id.ids.add(short_key(record_id_view(records[i])), &added);
        if (added) {
            by_id.first.push_back(i);
            last.push_back(i);
        } else {
            by_id.next[last[n]] = i;
            last[n] = i;
        }
    }
    return by_id;
}

}  // namespace

double chance_from_recall(double recall) {
    const double r = bounded_chance(recall);
    return r + (1 - r) * kGuessChance;
}

std::vector<double> question_chances(std::span<const IndexRecord> records, std::span<const LoggedAnswer> answers,
                                     std::int64_t now) {
    std::vector<double> chances = answer_chances(records);
    if (answers.empty()) return chances;
    const RecordsById by_id = records_by_id(records);
    std::vector<MemoryState> memory(records.size());
    for (const LoggedAnswer& answer : answers) {
        // No record's ID is longer than its field.
        if (answer.id.size() > kIdBytes) continue;
        const std::size_t n = by_id.ids.find(short_key(answer.id));
        if (n == ShortKeyTable::npos) continue;
        const TimedAnswer timed{answer.time, answer.utc_offset, answer.right};
        for (std::size_t r = by_id.first[n]; r != kNone; r = by_id.next[r]) memory[r] = after_answer(memory[r], timed);
    }
    for (std::size_t r = 0; r < records.size(); ++r)
        if (memory[r].answers > 0) chances[r] = chance_from_recall(recall(memory[r], now));
    return chances;
}
