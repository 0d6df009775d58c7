// The chance to pass on the largest pool: 32767 questions in 50 topics, drilled
// unevenly. From the records alone (the topics grouped, each question's chance from its
// counters, then the exact chance to pass; bound 1 ms for the default exam of one
// question per topic, all of it included), from the records and an answer log (each
// logged question's recall by the memory model), from chances given as they are, and
// for exams of more questions than topics. The grouping by topic is also timed on its
// own, for topics interleaved and for topics one after the other as pools hold them.
//
//   chance_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "history/answer_log.h"
#include "index/record.h"
#include "progress/chance.h"
#include "progress/exam_shape.h"
#include "progress/question_chances.h"

namespace {

constexpr int kTopics = 50;
constexpr std::int64_t kNow = 1797842467;  // the moment the chances are for
constexpr std::int64_t kDay = 86400;

// 32767 records, each with counters of its own: a fifth never answered, the rest
// answered up to 12 times. Interleaved, the topics take turns (EAA001, EAB001, ...);
// otherwise each topic's questions stand together.
std::vector<IndexRecord> drilled_pool(bool interleaved) {
    std::vector<IndexRecord> records(static_cast<std::size_t>(kMaxRecords));
    const long per_topic = (kMaxRecords + kTopics - 1) / kTopics;
    for (long i = 0; i < kMaxRecords; ++i) {
        IndexRecord& r = records[static_cast<std::size_t>(i)];
        const long topic = interleaved ? i % kTopics : i / per_topic;
        const long number = interleaved ? i / kTopics : i % per_topic;
        char id[16];
        std::snprintf(id, sizeof id, "E%c%c%03ld", static_cast<char>('A' + topic / 26), static_cast<char>('A' + topic % 26),
                      number % 1000);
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
    static const std::vector<IndexRecord> records = drilled_pool(true);
    return records;
}

const std::vector<IndexRecord>& pool_by_topic() {
    static const std::vector<IndexRecord> records = drilled_pool(false);
    return records;
}

// The answer log of 60 days of drills over the pool: every answered question's answers
// as its counters count them, the last ones right, spread over the days before kNow.
const std::vector<LoggedAnswer>& answer_log() {
    static const std::vector<LoggedAnswer> log = [] {
        std::vector<LoggedAnswer> answers;
        for (std::size_t i = 0; i < pool().size(); ++i) {
            const IndexRecord& r = pool()[i];
            for (int a = 0; a < r.times_answered; ++a) {
                LoggedAnswer answer;
                answer.time = kNow - static_cast<std::int64_t>((i * 7 + static_cast<std::size_t>(a) * 5) % 60 + 1) * kDay;
                answer.id = record_id(r);
                answer.pool_letter = r.answer_letter;
                answer.right = a >= r.times_answered - r.correct_in_row;
                answer.key = answer.right ? r.answer_letter : 'D';
                answers.push_back(answer);
            }
        }
        std::sort(answers.begin(), answers.end(),
                  [](const LoggedAnswer& a, const LoggedAnswer& b) { return a.time < b.time; });
        return answers;
    }();
    return log;
}

double chance_to_pass(const std::vector<ExamTopic>& topics, std::span<const double> chances, std::size_t count) {
    return exam_pass_chance(topics, chances, count, kDefaultPassPercent).value_or(-1);
}

// Everything from the records: what poolstat and poolexam's introduction do without a
// log, the topics included; 0 with the topics interleaved (the harder case for the
// grouping), 1 with each topic's questions together.
void BM_ChanceToPassFromRecords(benchmark::State& state) {
    const bool together = state.range(0) == 1;
    const std::vector<IndexRecord>& records = together ? pool_by_topic() : pool();
    if (exam_topics(records).size() != kTopics) state.SkipWithError("the pool does not have 50 topics");
    for (auto _ : state) {
        const std::vector<ExamTopic> topics = exam_topics(records);
        const std::vector<double> chances = answer_chances(records);
        benchmark::DoNotOptimize(chance_to_pass(topics, chances, topics.size()));
    }
    state.SetLabel(std::string("50 topics") + (together ? " together" : " interleaved") +
                   ", 32767 questions, default exam, topics included; bound 1 ms");
}
BENCHMARK(BM_ChanceToPassFromRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with the answer log: each logged question's memory replayed from its answers.
void BM_ChanceToPassFromLog(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<ExamTopic> topics = exam_topics(pool());
        const std::vector<double> chances = question_chances(pool(), answer_log(), kNow);
        benchmark::DoNotOptimize(chance_to_pass(topics, chances, topics.size()));
    }
    state.SetLabel("the same with a log of " + std::to_string(answer_log().size()) + " answers");
}
BENCHMARK(BM_ChanceToPassFromLog)->Unit(benchmark::kMicrosecond);

// The per-question chances given, as the log's model would give them: the default exam,
// a smaller one, and exams of more questions than topics (200 ends with a whole round;
// 75, 1010 and 5025 with a last round followed exactly; 16010 with one approximated).
void BM_ChanceToPassFromChances(benchmark::State& state) {
    const std::vector<ExamTopic> topics = exam_topics(pool());
    const std::vector<double> chances = answer_chances(pool());
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(chance_to_pass(topics, chances, count));
    state.SetLabel(std::to_string(count) + " questions");
}
BENCHMARK(BM_ChanceToPassFromChances)->Arg(kTopics)->Arg(35)->Arg(75)->Arg(200)->Arg(1010)->Arg(5025)->Arg(16010)
    ->Unit(benchmark::kMicrosecond);

// Each question's chance from its counters alone, the largest part of the first figure.
void BM_AnswerChances(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(answer_chances(pool()));
    state.SetLabel("32767 questions");
}
BENCHMARK(BM_AnswerChances)->Unit(benchmark::kMicrosecond);

// The draw's grouping of the records by topic: 0 with the topics interleaved, 1 with
// each topic's questions together.
void BM_ExamTopics(benchmark::State& state) {
    const bool together = state.range(0) == 1;
    const std::vector<IndexRecord>& records = together ? pool_by_topic() : pool();
    for (auto _ : state) benchmark::DoNotOptimize(exam_topics(records));
    state.SetLabel(together ? "32767 questions, topics one after the other" : "32767 questions, topics interleaved");
}
BENCHMARK(BM_ExamTopics)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
