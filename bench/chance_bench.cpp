// The chance to pass on the largest pool: 32767 questions in 50 topics, drilled
// unevenly. From the records (each question's chance from its counters, gathered by
// topic, then the exact chance to pass; bound 1 ms for the default exam of one
// question per topic), from chances given as they are (what a memory model would hand
// in), and for exams of more questions than topics. The grouping by topic that the
// exam's draw makes is timed on its own, as it is done once for both.
//
//   chance_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "index/record.h"
#include "poolexam/draw.h"
#include "progress/chance.h"

namespace {

constexpr int kTopics = 50;

// 32767 records, the topics interleaved (EAA001, EAB001, ... ), each with counters of
// its own: a fifth never answered, the rest answered up to 12 times.
std::vector<IndexRecord> drilled_pool() {
    std::vector<IndexRecord> records(static_cast<std::size_t>(kMaxRecords));
    for (long i = 0; i < kMaxRecords; ++i) {
        IndexRecord& r = records[static_cast<std::size_t>(i)];
        const long topic = i % kTopics;
        char id[16];
        std::snprintf(id, sizeof id, "E%c%c%03ld", static_cast<char>('A' + topic / 26), static_cast<char>('A' + topic % 26),
                      i / kTopics % 1000);
        set_record_id(r, id);
        r.answer_letter = static_cast<char>('A' + i % 4);
        if (i % 5 == 0) continue;
        r.times_answered = static_cast<std::int16_t>(i % 12 + 1);
        r.times_correct = static_cast<std::int16_t>(r.times_answered * (i % 7) / 6);
        r.correct_in_row = static_cast<std::int16_t>(std::min<long>(r.times_correct, i % 6));
    }
    return records;
}

const std::vector<IndexRecord>& pool() {
    static const std::vector<IndexRecord> records = drilled_pool();
    return records;
}

const std::vector<ExamTopic>& topics() {
    static const std::vector<ExamTopic> grouped = exam_topics(pool());
    return grouped;
}

double chance_to_pass(std::span<const double> chances, std::size_t count) {
    std::vector<TopicChances> by_topic;
    by_topic.reserve(topics().size());
    for (const ExamTopic& topic : topics()) by_topic.push_back(chances_at(chances, topic.questions));
    return pass_chance(by_topic, count, 74).value_or(-1);
}

// Everything from the records: what poolstat and poolexam's introduction need.
void BM_ChanceToPassFromRecords(benchmark::State& state) {
    if (topics().size() != kTopics) state.SkipWithError("the pool does not have 50 topics");
    for (auto _ : state) {
        const std::vector<double> chances = answer_chances(pool());
        benchmark::DoNotOptimize(chance_to_pass(chances, kTopics));
    }
    state.SetLabel("50 topics, 32767 questions, default exam; bound 1 ms");
}
BENCHMARK(BM_ChanceToPassFromRecords)->Unit(benchmark::kMicrosecond);

// The per-question chances given, as a memory model would give them: the default exam,
// a smaller one, and exams of more questions than topics (200 ends with a whole round;
// 75, 1010 and 5025 with a last round followed exactly; 16010 with one approximated).
void BM_ChanceToPassFromChances(benchmark::State& state) {
    const std::vector<double> chances = answer_chances(pool());
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(chance_to_pass(chances, count));
    state.SetLabel(std::to_string(count) + " questions");
}
BENCHMARK(BM_ChanceToPassFromChances)->Arg(kTopics)->Arg(35)->Arg(75)->Arg(200)->Arg(1010)->Arg(5025)->Arg(16010)
    ->Unit(benchmark::kMicrosecond);

// The draw's grouping of the records by topic.
void BM_ExamTopics(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(exam_topics(pool()));
    state.SetLabel("32767 questions");
}
BENCHMARK(BM_ExamTopics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
