#include "study/spaced_picker.h"

#include <algorithm>

#include "history/days.h"
#include "progress/question_chances.h"

namespace {

constexpr std::int64_t kCountersAge = kSecondsPerDay;  // the counters' last answer: a day before the start

// splitmix64: a small generator of its own, the same on every machine.
std::uint64_t next_random(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

long draw(std::uint64_t& state, long below) { return static_cast<long>(next_random(state) % static_cast<std::uint64_t>(below)); }

bool is_waiting(const SpacedPicker& picker, std::size_t question) {
    return std::any_of(picker.returns.begin(), picker.returns.end(),
                       [&](const SpacedReturn& r) { return r.question == question; });
}

// The return due now that must come back soonest, or returns.size().
std::size_t due_return(const SpacedPicker& picker, std::size_t previous) {
    std::size_t best = picker.returns.size();
    for (std::size_t i = 0; i < picker.returns.size(); ++i) {
        const SpacedReturn& r = picker.returns[i];
        if (r.turn > picker.turn || r.question == previous) continue;
        if (best == picker.returns.size() || r.latest < picker.returns[best].latest) best = i;
    }
    return best;
}

// What one walk over the open questions finds for a pick.
struct Candidates {
    std::size_t open = 0;            // open questions, the previous one included
    std::size_t new_ones = 0;        // open new questions but the previous one
    std::size_t most_faded = 0;      // the answered question most likely forgotten
    double most_fading = -1;         // its fading; below 0 when there is none
    std::size_t first_waiting = 0;   // an open question waiting for its return
    bool any_waiting = false;
    std::size_t only_open = 0;       // an open question, for when it is the only one
};

Candidates survey(const SpacedPicker& picker, std::int16_t cutoff, std::span<const IndexRecord> records,
                  std::size_t previous, std::int64_t now) {
    Candidates c;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_open(records[i], cutoff)) continue;
        ++c.open;
        c.only_open = i;
        if (i == previous) continue;
        const MemoryState& memory = picker.memory[i];
        if (memory.answers == 0) {
            ++c.new_ones;
        } else if (is_waiting(picker, i)) {
            if (!c.any_waiting) c.first_waiting = i, c.any_waiting = true;
        } else if (const double f = fading(memory, now); f > c.most_fading) {
            c.most_faded = i;
            c.most_fading = f;
        }
    }
    return c;
}

// The open new question, not the previous one, with k such before it.
std::size_t kth_new(const SpacedPicker& picker, std::int16_t cutoff, std::span<const IndexRecord> records,
                    std::size_t previous, std::size_t k) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!is_open(records[i], cutoff) || i == previous || picker.memory[i].answers != 0) continue;
        if (k-- == 0) return i;
    }
    return previous;  // not reached while the count is right
}

std::size_t chosen(SpacedPicker& picker, std::size_t question) {
    std::erase_if(picker.returns, [&](const SpacedReturn& r) { return r.question == question; });
    return question;
}

}  // namespace

void start_spaced_picker(SpacedPicker& picker, std::span<const IndexRecord> records,
                         std::span<const LoggedAnswer> log, std::int64_t now, std::uint64_t seed) {
    picker = SpacedPicker{};
    picker.random_state = seed;
    picker.memory = replay_answers(records, log);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (picker.memory[i].answers == 0) picker.memory[i] = memory_from_counters(records[i], now - kCountersAge);
    }
}

std::size_t pick_spaced(SpacedPicker& picker, std::int16_t cutoff, std::span<const IndexRecord> records,
                        std::size_t previous, std::int64_t now) {
    ++picker.turn;
    std::erase_if(picker.returns, [&](const SpacedReturn& r) {
        return r.question >= records.size() || !is_open(records[r.question], cutoff);
    });
    const bool new_due = ++picker.picks_since_new >= kNewQuestionEvery;
    if (const std::size_t due = due_return(picker, previous); due < picker.returns.size()) {
        return chosen(picker, picker.returns[due].question);
    }
    const Candidates c = survey(picker, cutoff, records, previous, now);
    if (c.new_ones > 0 && (new_due || c.most_fading < 0)) {
        picker.picks_since_new = 0;
        return chosen(picker, kth_new(picker, cutoff, records, previous,
                                      static_cast<std::size_t>(draw(picker.random_state, static_cast<long>(c.new_ones)))));
    }
    if (c.most_fading >= 0) return chosen(picker, c.most_faded);
    if (c.any_waiting) return chosen(picker, c.first_waiting);
    return chosen(picker, c.only_open);  // the previous question is the only one open
}

void note_spaced_answer(SpacedPicker& picker, std::size_t question, const TimedAnswer& answer) {
    if (question >= picker.memory.size()) return;
    picker.memory[question] = after_answer(picker.memory[question], answer);
    if (answer.right) return;
    SpacedReturn back;
    back.question = question;
    back.turn = picker.turn + 1 + kFewestBeforeReturn + draw(picker.random_state, kMostBeforeReturn - kFewestBeforeReturn + 1);
    back.latest = picker.turn + 1 + kMostBeforeReturn;
    std::erase_if(picker.returns, [&](const SpacedReturn& r) { return r.question == question; });
    picker.returns.push_back(back);
}
