// indexer --keep-progress's carry of the counters from the old index to the new one, on
// the 32767 records an index holds at the most: a pool whose questions stand in the
// order of the old index, and one whose questions were all moved about.
//
//   carry_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "index/record.h"
#include "indexer/keep_progress.h"

namespace {

// IDs of five characters like the sample pool's OHM01: a topic of three letters and a
// number of two digits, every one different, each record drilled a little.
std::vector<IndexRecord> drilled_index() {
    std::vector<IndexRecord> records(kMaxRecords);
    for (long i = 0; i < kMaxRecords; ++i) {
        IndexRecord& r = records[static_cast<std::size_t>(i)];
        char id[16];
        std::snprintf(id, sizeof id, "%c%c%c%02ld", static_cast<char>('A' + i / 100 / 676 % 26),
                      static_cast<char>('A' + i / 100 / 26 % 26), static_cast<char>('A' + i / 100 % 26), i % 100);
        set_record_id(r, id);
        r.answer_letter = static_cast<char>('A' + i % 4);
        r.text_offset = static_cast<std::int32_t>(i * 300);
        r.text_bytes = 250;
        r.times_answered = static_cast<std::int16_t>(i % 7 + 1);
        r.times_correct = static_cast<std::int16_t>(i % 5);
        r.correct_in_row = static_cast<std::int16_t>(i % 3);
    }
    return records;
}

// The new records are the old ones without their counters, in the old order or shuffled.
// carry_progress sets every record's counters itself, so one list serves every run.
void carry(benchmark::State& state, bool shuffled) {
    const std::vector<IndexRecord> old_records = drilled_index();
    std::vector<IndexRecord> records = old_records;
    for (IndexRecord& r : records) r.times_answered = r.times_correct = r.correct_in_row = 0;
    if (shuffled) std::shuffle(records.begin(), records.end(), std::mt19937(20261220));
    const CarriedProgress once = carry_progress(old_records, records);
    if (once.kept != kMaxRecords || once.added != 0 || once.restarted != 0 || once.removed != 0) {
        state.SkipWithError("not every record kept its counters");
        return;
    }
    for (auto _ : state) {
        CarriedProgress carried = carry_progress(old_records, records);
        benchmark::DoNotOptimize(carried);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kMaxRecords);
}

}  // namespace

BENCHMARK_CAPTURE(carry, in_order, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(carry, shuffled, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
