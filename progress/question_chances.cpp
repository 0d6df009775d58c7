#include "progress/question_chances.h"

#include "progress/chance.h"
#include "progress/score_distribution.h"

RecordsById::RecordsById(std::span<const IndexRecord> records) {
    next_.assign(records.size(), npos);
    std::vector<std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i) {
        bool added = false;
        const std::size_t n = ids_.add(short_key(record_id_view(records[i])), &added);
        if (added) {
            first_.push_back(i);
            last.push_back(i);
        } else {
            next_[last[n]] = i;
            last[n] = i;
        }
    }
}

std::size_t RecordsById::find(std::string_view id) const {
    // No record's ID is longer than its field, and a longer text would lose its end as a key.
    if (id.size() > kIdBytes) return npos;
    return ids_.find(short_key(id));
}

std::vector<MemoryState> replay_answers(std::span<const IndexRecord> records, std::span<const LoggedAnswer> answers) {
    std::vector<MemoryState> memory(records.size());
    if (answers.empty()) return memory;
    const RecordsById by_id(records);
    for (const LoggedAnswer& answer : answers) {
        const std::size_t n = by_id.find(answer.id);
        if (n == RecordsById::npos) continue;
        const TimedAnswer timed{answer.time, answer.utc_offset, answer.right};
        by_id.for_each_record(n, [&](std::size_t r) { memory[r] = after_answer(memory[r], timed); });
    }
    return memory;
}

double chance_from_recall(double recall) {
    const double r = bounded_chance(recall);
    return r + (1 - r) * kGuessChance;
}

std::vector<double> question_chances(std::span<const IndexRecord> records, std::span<const LoggedAnswer> answers,
                                     std::int64_t now) {
    std::vector<double> chances = answer_chances(records);
    if (answers.empty()) return chances;
    const std::vector<MemoryState> memory = replay_answers(records, answers);
    for (std::size_t r = 0; r < records.size(); ++r)
        if (memory[r].answers > 0) chances[r] = chance_from_recall(recall(memory[r], now));
    return chances;
}
