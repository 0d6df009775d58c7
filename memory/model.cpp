#include "memory/model.h"

#include <algorithm>
#include <cmath>

#include "history/days.h"

namespace {

constexpr auto& w = kFsrs6Defaults;
constexpr int kAgain = 1;
constexpr int kGood = 3;
constexpr int kCountersReplayed = 16;

double clamp_difficulty(double d) { return std::clamp(d, 1.0, 10.0); }

double initial_difficulty(int grade) { return w[4] - std::exp(w[5] * (grade - 1)) + 1; }

double next_difficulty(double d, int grade) {
    const double change = -w[6] * (grade - 3);
    const double damped = d + change * (10 - d) / 9;
    return clamp_difficulty(w[7] * initial_difficulty(4) + (1 - w[7]) * damped);
}

double forgetting_curve(double days, double stability) {
    static const double factor = std::pow(0.9, -1 / w[20]) - 1;
    return std::pow(1 + factor * days / stability, -w[20]);
}

double same_day_stability(double s, int grade) {
    double increase = std::exp(w[17] * (grade - 3 + w[18])) * std::pow(s, -w[19]);
    if (grade >= kGood) increase = std::max(increase, 1.0);
    return s * increase;
}

double stability_after_recall(double d, double s, double r) {
    return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1));
}

double stability_after_lapse(double d, double s, double r) {
    const double lapse = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    return std::min(lapse, s / std::exp(w[17] * w[18]));
}

double days_between(std::int64_t from, std::int64_t to) {
    return to > from ? static_cast<double>(to - from) / static_cast<double>(kSecondsPerDay) : 0.0;
}

constexpr std::int64_t kDayStartsAt = 4 * 3600;

}  // namespace

std::int64_t local_day(std::int64_t time, int utc_offset) {
    return day_number(time + utc_offset - kDayStartsAt);
}

MemoryState after_answer(const MemoryState& memory, const TimedAnswer& answer) {
    const int grade = answer.right ? kGood : kAgain;
    const std::int64_t day = local_day(answer.time, answer.utc_offset);
    MemoryState next;
    next.answers = memory.answers + 1;
    if (memory.answers == 0) {
        next.last_answer = answer.time;
        next.last_day = day;
        next.stability = w[grade - 1];
        next.difficulty = clamp_difficulty(initial_difficulty(grade));
        return next;
    }
    next.last_answer = std::max(answer.time, memory.last_answer);
    next.last_day = std::max(day, memory.last_day);
    const auto days = static_cast<double>(next.last_day - memory.last_day);
    double s;
    if (days < 1) s = same_day_stability(memory.stability, grade);
    else if (answer.right) s = stability_after_recall(memory.difficulty, memory.stability, forgetting_curve(days, memory.stability));
    else s = stability_after_lapse(memory.difficulty, memory.stability, forgetting_curve(days, memory.stability));
    next.stability = std::max(s, kMinStability);
    next.difficulty = next_difficulty(memory.difficulty, grade);
    return next;
}

MemoryState memory_of(std::span<const TimedAnswer> answers) {
    MemoryState memory;
    for (const TimedAnswer& answer : answers) memory = after_answer(memory, answer);
    return memory;
}

double recall(const MemoryState& memory, std::int64_t now) {
    if (memory.answers == 0) return 0;
    return forgetting_curve(days_between(memory.last_answer, now), memory.stability);
}

double fading(const MemoryState& memory, std::int64_t now) {
    return days_between(memory.last_answer, now) / memory.stability;
}

MemoryState memory_from_counters(const IndexRecord& record, std::int64_t last_answer) {
    const int answered = std::max<int>(record.times_answered, 0);
    const int correct = std::clamp<int>(record.times_correct, 0, answered);
    const int in_row = std::clamp<int>(record.correct_in_row, 0, correct);
    // The answers in order: right, then wrong, then the run of right ones.
    const int earlier_right = correct - in_row, wrong_until = answered - in_row;
    MemoryState memory;
    for (int i = std::max(answered - kCountersReplayed, 0); i < answered; ++i) {
        const bool right = i < earlier_right || i >= wrong_until;
        const std::int64_t time = last_answer - static_cast<std::int64_t>(answered - 1 - i) * kSecondsPerDay;
        memory = after_answer(memory, TimedAnswer{time, 0, right});
    }
    return memory;
}
