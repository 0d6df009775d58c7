#include "poolstat/report.h"

#include <algorithm>
#include <unordered_map>

namespace {

void add_record(TopicRow& row, const IndexRecord& record, std::int16_t cutoff) {
    ++row.questions;
    if (is_open(record, cutoff)) ++row.open;
    else ++row.closed;
    if (record.times_answered == 0) ++row.never_answered;
    row.answered += record.times_answered;
    row.correct += record.times_correct;
}

std::vector<WeakQuestion> pick_weakest(std::span<const IndexRecord> records, std::size_t count) {
    std::vector<WeakQuestion> candidates;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const IndexRecord& record = records[i];
        const std::int64_t wrong = std::int64_t{record.times_answered} - record.times_correct;
        if (record.times_answered <= 0 || wrong <= 0) continue;
        candidates.push_back({i, record_id(record), record.times_answered, record.times_correct,
                              record.correct_in_row, wrong,
                              score_percent(record.times_correct, record.times_answered)});
    }
    const auto weaker = [](const WeakQuestion& a, const WeakQuestion& b) {
        if (a.wrong != b.wrong) return a.wrong > b.wrong;
        if (a.score != b.score) return a.score < b.score;
        return a.index < b.index;
    };
    const std::size_t keep = std::min(count, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep),
                      candidates.end(), weaker);
    candidates.resize(keep);
    return candidates;
}

}  // namespace

Report make_report(std::span<const IndexRecord> records, std::int16_t cutoff, std::size_t weakest_count) {
    Report report;
    std::unordered_map<std::string, std::size_t> row_of_topic;
    for (const IndexRecord& record : records) {
        const std::string topic = topic_of(record_id(record));
        const auto [it, added] = row_of_topic.try_emplace(topic, report.topics.size());
        if (added) report.topics.push_back(TopicRow{topic});
        add_record(report.topics[it->second], record, cutoff);
        add_record(report.whole_pool, record, cutoff);
    }
    report.weakest = pick_weakest(records, weakest_count);
    return report;
}
