#include "indexer/keep_progress.h"

#include <unordered_map>

namespace {

// The old records with one ID, in order, and how many of them are taken.
struct SameId {
    std::vector<const IndexRecord*> records;
    std::size_t taken = 0;
};

std::string count_of(long count, const char* what) { return std::to_string(count) + " " + what; }

}  // namespace

CarriedProgress carry_progress(const std::vector<IndexRecord>& old_records, std::vector<IndexRecord>& records) {
    std::unordered_map<std::string, SameId> by_id;
    for (const IndexRecord& old : old_records) by_id[record_id(old)].records.push_back(&old);
    CarriedProgress carried;
    long matched = 0;
    for (IndexRecord& record : records) {
        record.times_answered = record.times_correct = record.correct_in_row = 0;
        const auto found = by_id.find(record_id(record));
        if (found == by_id.end() || found->second.taken == found->second.records.size()) {
            ++carried.added;
            continue;
        }
        const IndexRecord& old = *found->second.records[found->second.taken++];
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
