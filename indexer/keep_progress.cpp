#include "indexer/keep_progress.h"

#include <algorithm>

namespace {

std::string count_of(long count, const char* what) { return std::to_string(count) + " " + what; }

bool id_before(const IndexRecord& a, const IndexRecord& b) { return a.question_id < b.question_id; }

}  // namespace

CarriedProgress carry_progress(const std::vector<IndexRecord>& old_records, std::vector<IndexRecord>& records) {
    // The old records by ID, each ID's records in their order: a sorted copy is cheaper
    // than a hash map of strings for tens of thousands of records.
    std::vector<IndexRecord> by_id(old_records);
    std::stable_sort(by_id.begin(), by_id.end(), id_before);
    std::vector<std::size_t> taken(by_id.size(), 0);  // at the first record of each ID
    CarriedProgress carried;
    long matched = 0;
    for (IndexRecord& record : records) {
        record.times_answered = record.times_correct = record.correct_in_row = 0;
        const auto [first, last] = std::equal_range(by_id.begin(), by_id.end(), record, id_before);
        const auto group = static_cast<std::size_t>(first - by_id.begin());
        if (first == last || taken[group] == static_cast<std::size_t>(last - first)) {
            ++carried.added;
            continue;
        }
        const IndexRecord& old = by_id[group + taken[group]++];
        ++matched;
        if (old.answer_letter != record.answer_letter) {
            ++carried.restarted;
            continue;
        }
        record.times_answered = old.times_answered;
        record.times_correct = old.times_correct;
        record.correct_in_row = old.correct_in_row;
        ++carried.kept;
    }
    carried.removed = static_cast<long>(old_records.size()) - matched;
    return carried;
}

std::string carried_progress_line(const CarriedProgress& carried) {
    std::string line = "Kept progress of " + count_of(carried.kept, carried.kept == 1 ? "question" : "questions");
    std::vector<std::string> changes;
    if (carried.added > 0) changes.push_back(count_of(carried.added, "new"));
    if (carried.restarted > 0) changes.push_back(count_of(carried.restarted, "with a changed answer started again"));
    if (carried.removed > 0) changes.push_back(count_of(carried.removed, "removed"));
    for (std::size_t i = 0; i < changes.size(); ++i) line += (i == 0 ? "; " : ", ") + changes[i];
    return line + "\n";
}

bool look_like_index_records(const std::vector<IndexRecord>& records) {
    for (const IndexRecord& record : records) {
        const auto& id = record.question_id;
        if (id[0] == '\0' || id[kMaxIdLength] != '\0') return false;
        for (std::size_t i = record_id(record).size(); i < id.size(); ++i)
            if (id[i] != '\0') return false;
        if (record.text_offset < 0 || record.text_bytes <= 0) return false;
    }
    return true;
}
