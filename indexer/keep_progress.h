// Carrying the learner's progress over from an old index to the one built anew.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "index/record.h"
#include "pool/scan.h"

// The most IDs of questions started again that the report names.
inline constexpr std::size_t kRestartedIdsNamed = 10;

// What became of the old records' progress.
struct CarriedProgress {
    long kept = 0;       // same ID, same answer letter: counters carried over
    long added = 0;      // no old record with the ID: counters 0
    long restarted = 0;  // same ID, another answer letter: counters 0
    long removed = 0;    // old records that no new one took
    std::vector<std::string> restarted_ids;  // the first kRestartedIdsNamed of those started again, in pool order
};

// Gives each new record the three counters of the old record with the same ID, when
// its answer letter is the same. An ID that stands more than once is matched in order:
// its second new record takes its second old record, and so on. A record whose letter
// changed starts at 0 (the learner may have learned the wrong answer), and so does a
// new one; the counters of old records that no new one takes are dropped. The old
// records are an index's: at most kMaxRecords of them.
CarriedProgress carry_progress(std::span<const IndexRecord> old_records, std::vector<IndexRecord>& records);

// The line that tells what happened, such as "Kept progress of 405 questions; 3 new,
// 1 with a changed answer started again, 2 removed". Only the counts that are not 0
// follow the first one.
std::string carried_progress_line(const CarriedProgress& carried);

// The line that names the questions started again, such as "Started again with a
// changed answer: `OHM01', `SAFE04' and 3 more"; empty when there is none.
std::string restarted_line(const CarriedProgress& carried);

// Whether `records` can be an index that indexer wrote: each of them is_indexer_record.
bool look_like_index_records(std::span<const IndexRecord> records);

// The scan's records, kept in memory (at most 32767 of them). Room for the most is
// taken at once: growing the array would copy it and touch twice the memory, and the
// system gives memory that is never touched for nothing.
struct RecordCollector final : QuestionSink {
    RecordCollector() { records.reserve(kMaxRecords); }
    bool take(const IndexRecord& record, std::string*) override {
        records.push_back(record);
        return true;
    }
    std::vector<IndexRecord> records;
};
