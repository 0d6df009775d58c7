// The memory model against values worked out from FSRS-6's formulas and default
// parameters with a calculator, step by step, apart from the code.
#include "memory/model.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/records.h"

namespace {

constexpr std::int64_t kStart = 1797842467;  // any moment: only differences count
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k0500 = 1797829200;  // 2026-12-21 05:00:00 UTC

TimedAnswer at(std::int64_t time, bool right, int utc_offset = 0) { return TimedAnswer{time, utc_offset, right}; }

IndexRecord counters(int answered, int correct, int in_row) { return record_with("", answered, correct, in_row); }

TEST(MemoryModel, StabilityAndDifficultyAsTheFormulasGiveThem) {
    struct Case {
        const char* what;
        std::vector<TimedAnswer> answers;
        double stability, difficulty;
    };
    const Case cases[] = {
        // S = w2; D = w4 - e^(2 w5) + 1 = 6.4133 - 5.2951960 + 1.
        {"right", {at(kStart, true)}, 2.3065, 2.118103970459015},
        // S = w0; D = w4 - e^0 + 1.
        {"wrong", {at(kStart, false)}, 0.212, 6.4133},
        // Three days on, R = (1 + 0.98034649 * 3 / 2.3065)^-0.1542 = 0.88094796;
        // S' = 2.3065 (1 + e^1.8722 (11 - 2.1181040) 2.3065^-0.1666 (e^(0.796 * 0.11905204) - 1)).
        {"right, right three days on", {at(kStart, true), at(kStart + 3 * kDay, true)}, 13.826903694354572,
         2.1112142357853942},
        // Five days on, R = 0.83886143; S' = 1.4835 D^-0.0614 (3.3065^0.2629 - 1) e^(1.6483 * 0.16113857),
        // below S / e^(0.5425 * 0.0912); D' = D + 2 * 3.0194 (10 - D) / 9, pulled toward D0(4) by w7.
        {"right, wrong five days on", {at(kStart, true), at(kStart + 5 * kDay, false)}, 0.6825982499532058,
         7.394502741279718},
        // The same day: S' = 0.212 e^(0.5425 * 0.0912) 0.212^-0.0658.
        {"wrong, right ten minutes on", {at(kStart, false), at(kStart + 10 * kMinute, true)}, 0.24668918777567272,
         6.402115069296838},
        // S' = 0.212 e^(0.5425 * -1.9088) 0.212^-0.0658.
        {"wrong, wrong ten minutes on", {at(kStart, false), at(kStart + 10 * kMinute, false)}, 0.08335671711031603,
         8.806304468856837},
        // The same day's factor e^(0.5425 * 0.0912) 2.3065^-0.0658 = 0.99450 is below 1: S stays.
        {"right, right twelve hours on", {at(kStart, true), at(kStart + 12 * kHour, true)}, 2.3065, 2.1112142357853942},
        // Days are local days beginning at 4:00: 05:00 and 03:30 the next morning in UTC are
        // one day; at +02:00 they are 07:00 and 05:30, two days, one day apart, so that
        // R = (1 + 0.98034649 / 2.3065)^-0.1542 = 0.94684750 and S grows.
        {"right, right at 3:30 the next morning", {at(k0500, true), at(k0500 + 22 * kHour + 30 * kMinute, true)},
         2.3065, 2.1112142357853942},
        {"the same two at +02:00", {at(k0500, true, 7200), at(k0500 + 22 * kHour + 30 * kMinute, true, 7200)},
         7.315300744077282, 2.1112142357853942},
        // A clock set back: the second answer counts as given with the first.
        {"right, wrong an hour before", {at(kStart, true), at(kStart - kHour, false)}, 0.7750839828558982,
         7.394502741279718},
    };
    for (const Case& c : cases) {
        const MemoryState memory = memory_of(c.answers);
        EXPECT_EQ(memory.answers, static_cast<int>(c.answers.size())) << c.what;
        EXPECT_NEAR(memory.stability, c.stability, 1e-9) << c.what;
        EXPECT_NEAR(memory.difficulty, c.difficulty, 1e-9) << c.what;
    }
}

TEST(MemoryModel, RecallFadesByTheForgettingCurve) {
    const TimedAnswer right[] = {at(kStart, true)};
    const MemoryState memory = memory_of(right);
    const std::pair<std::int64_t, double> cases[] = {
        {0, 1.0},
        {-kDay, 1.0},                          // before the answer
        {199281, 0.900000206847236},          // t = S, to the second below: 0.9
        {10 * kDay, 0.7743669167614039},       // (1 + 0.98034649 * 10 / 2.3065)^-0.1542
        {3 * kDay, 0.8809479557659419},
    };
    for (const auto& [after, want] : cases) EXPECT_NEAR(recall(memory, kStart + after), want, 1e-9) << after;
    EXPECT_EQ(recall(MemoryState{}, kStart), 0.0) << "never answered";

    // Fading orders two memories as their recall does.
    const TimedAnswer wrong[] = {at(kStart, false)};
    const MemoryState weak = memory_of(wrong);
    EXPECT_LT(recall(weak, kStart + kDay), recall(memory, kStart + kDay));
    EXPECT_GT(fading(weak, kStart + kDay), fading(memory, kStart + kDay));
    EXPECT_NEAR(fading(memory, kStart + 3 * kDay), 3 / 2.3065, 1e-12);
}

TEST(MemoryModel, TheCountersGiveOneAnswerADayEndingAsTheyDo) {
    const std::int64_t last = kStart;
    // Five answered, three right, the last two right in a row: right, wrong, wrong, right, right.
    const TimedAnswer five[] = {at(last - 4 * kDay, true), at(last - 3 * kDay, false), at(last - 2 * kDay, false),
                                at(last - kDay, true), at(last, true)};
    const MemoryState want = memory_of(five);
    const MemoryState got = memory_from_counters(counters(5, 3, 2), last);
    EXPECT_EQ(got.answers, 5);
    EXPECT_EQ(got.last_answer, last);
    EXPECT_DOUBLE_EQ(got.stability, want.stability);
    EXPECT_DOUBLE_EQ(got.difficulty, want.difficulty);

    EXPECT_EQ(memory_from_counters(counters(0, 0, 0), last).answers, 0);
    // More right than answered reads as all right; a run longer than the right answers as all of them.
    const MemoryState all_right = memory_from_counters(counters(2, 9, 9), last);
    const TimedAnswer two[] = {at(last - kDay, true), at(last, true)};
    EXPECT_DOUBLE_EQ(all_right.stability, memory_of(two).stability);
    EXPECT_EQ(memory_from_counters(counters(-4, -1, 0), last).answers, 0);

    // Only the last 16 of many answers are replayed.
    std::vector<TimedAnswer> sixteen;
    for (int i = 15; i >= 0; --i) sixteen.push_back(at(last - i * kDay, true));
    const MemoryState many = memory_from_counters(counters(32767, 32767, 32767), last);
    EXPECT_EQ(many.answers, 16);
    EXPECT_DOUBLE_EQ(many.stability, memory_of(sixteen).stability);
}

}  // namespace
