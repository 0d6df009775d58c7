// Simulated learners drilling a pool: how many answers each needs before its chance to
// pass the default exam reaches 90%, with the drill's random picker (pick_question,
// cutoff 5) and with the spaced picker (pick_spaced, cutoff 5).
//
//   learner_sim_bench [learners]
//
// The learners' memory is not the spaced picker's model (FSRS-6) but ACT-R's model of
// practice and forgetting (Pavlik and Anderson, "Practice and forgetting effects on
// vocabulary memory: an activation-based model of the spacing effect", Cognitive
// Science 29, 2005): every answer, right or wrong (the drill shows the right answer),
// lays down a trace that fades as a power of its age, t^-d; the question's activation
// is m = beta + ln(sum of t^-d over its traces), and the chance to recall it is
// 1 / (1 + e^((tau - m) / s)). A trace laid down while the activation is high fades
// faster, d = c e^m + alpha: so answers close together add less than answers spaced
// out. The time between sessions counts h times (the paper's "psychological time").
// The paper's fit: c 0.217, alpha 0.177, tau -0.704, s 0.255, h 0.025, times in seconds.
//
// What this simulation adds to it, each drawn from a seeded generator:
// - beta = 1 (recognising the right choice among four is easier than recalling a word),
//   plus a question's easiness (normal, sd 0.5, the same for every learner), the
//   learner's ability (sd 0.3) and a share of the two together (sd 0.3);
// - alpha varies by question (harder ones fade faster, e^(0.2 z)) and by learner (e^(0.1 z));
// - some questions are known before the drill (30% on average, more of the easy ones
//   and for the able learners): three traces laid down 90, 60 and 30 days before;
// - a question not recalled is answered by a guess: right one time in four.
//
// A learner drills 40 answers a day, one session a day beginning at a random time in a
// four-hour window, 25 to 35 seconds an answer, for the world's days (study's picker
// ends the drill when every question is closed; so does the spaced one). After every
// answer the chance to pass is taken from the truth: each question's chance to be
// answered right (recall, or a lucky guess) through progress/chance.h's pass_chance for
// the default exam (one question of each topic, pass mark 74%).
//
// The worlds: the pool of 35 topics of 6 questions over 60 days with the learners as
// above, with learners for whom every question is harder, and with nothing known before;
// then a pool of the size of a real one, 35 topics of 14 questions (490), over 120 days,
// the exam still of one question a topic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "index/record.h"
#include "progress/chance.h"
#include "study/picker.h"
#include "study/spaced_picker.h"

namespace {

constexpr int kAnswersADay = 40;
constexpr std::int16_t kCutoff = 5;
constexpr int kPassPercent = 74;
constexpr double kGoal = 0.9;
constexpr std::uint64_t kSeed = 20261221;
constexpr std::int64_t kFirstDay = 1797800000;  // 2026-12-20 20:53 UTC: any fixed moment

// ACT-R's fit and what this simulation adds to it (see the top of the file).
struct World {
    const char* name;
    double beta = 1.0;
    double known_share = 0.3;
    int topics = 35;
    int per_topic = 6;
    int days = 60;
    int questions() const { return topics * per_topic; }
    long most_answers() const { return static_cast<long>(days) * kAnswersADay; }
};
constexpr double kDecayScale = 0.217, kDecayIntercept = 0.177, kThreshold = -0.704, kNoise = 0.255;
constexpr double kBetweenSessions = 0.025;

// A seeded generator that gives the same numbers with every standard library.
struct Random {
    std::mt19937_64 engine;
    explicit Random(std::uint64_t seed) : engine(seed) {}
    double uniform() { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
    double normal() {  // Box-Muller
        const double u = 1.0 - uniform(), v = uniform();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
};

struct Trace {
    double at;     // psychological seconds
    double decay;
};

struct TrueMemory {
    double beta = 0;
    double alpha = 0;
    std::vector<Trace> traces;
};

double activation(const TrueMemory& q, double now) {
    double sum = 0;
    for (const Trace& t : q.traces) sum += std::pow(std::max(now - t.at, 1.0), -t.decay);
    return q.beta + std::log(sum);
}

// The chance to recall; 0 for a question never seen.
double true_recall(const TrueMemory& q, double now) {
    if (q.traces.empty()) return 0;
    return 1 / (1 + std::exp((kThreshold - activation(q, now)) / kNoise));
}

double true_answer_chance(const TrueMemory& q, double now) {
    const double r = true_recall(q, now);
    return r + (1 - r) * kGuessChance;
}

void lay_trace(TrueMemory& q, double now) {
    const double decay = q.traces.empty() ? q.alpha : kDecayScale * std::exp(activation(q, now)) + q.alpha;
    q.traces.push_back({now, decay});
}

std::vector<TrueMemory> make_learner(const World& world, const std::vector<double>& easiness, Random& random) {
    const double ability = random.normal(), pace = random.normal();
    const double known_logit = world.known_share > 0 ? std::log(world.known_share / (1 - world.known_share)) : -1e9;
    std::vector<TrueMemory> memory(easiness.size());
    for (std::size_t q = 0; q < memory.size(); ++q) {
        memory[q].beta = world.beta + 0.5 * easiness[q] + 0.3 * ability + 0.3 * random.normal();
        memory[q].alpha = kDecayIntercept * std::exp(-0.2 * easiness[q] - 0.1 * pace);
        const double known = 1 / (1 + std::exp(-(known_logit + easiness[q] + 0.5 * ability)));
        if (random.uniform() < known) {
            for (const double days_before : {90.0, 60.0, 30.0}) lay_trace(memory[q], -days_before * 86400 * kBetweenSessions);
        }
    }
    return memory;
}

// Each question's chance to be answered right, as the truth has it at `now`.
void take_chances(const std::vector<TrueMemory>& memory, double now, std::vector<double>& chances) {
    for (std::size_t q = 0; q < memory.size(); ++q) chances[q] = true_answer_chance(memory[q], now);
}

// The questions of a topic stand together: topic t holds questions t x per_topic on.
double chance_to_pass(const std::vector<double>& chances, std::vector<TopicChances>& topics) {
    const std::size_t per_topic = chances.size() / topics.size();
    for (std::size_t t = 0; t < topics.size(); ++t) {
        topics[t].assign(chances.begin() + static_cast<long>(t * per_topic),
                         chances.begin() + static_cast<long>((t + 1) * per_topic));
    }
    return pass_chance(topics, topics.size(), kPassPercent).value_or(0);
}

enum class Picker { plain, spaced };

struct Run {
    long answers = 0;  // until the chance to pass first reaches the goal; 0 when it never does
    long wrong = 0;    // of those, answered wrong
    long again = 0;    // of those, to a question answered wrong at most seven answers before
};

Run answers_to_goal(const World& world, Picker which, std::vector<TrueMemory> memory, std::uint64_t seed) {
    Random random(seed);
    const int questions = world.questions();
    std::vector<IndexRecord> records(static_cast<std::size_t>(questions));
    SpacedPicker spaced;
    start_spaced_picker(spaced, records, {}, kFirstDay, seed);
    DrillRandom drill_random(static_cast<std::uint16_t>(seed));
    std::vector<TopicChances> topics(static_cast<std::size_t>(world.topics));
    // The chances as last taken. A question's recall only fades while it gets no answer,
    // and the chance to pass only grows with each question's chance: so the chance to
    // pass from these, with the question just answered taken anew, is never below the
    // true one, and all of them are taken anew only when it reaches the goal.
    std::vector<double> chances(records.size());
    int open = questions;
    std::size_t previous = records.size();
    double mind = 0;  // psychological seconds since the first session began
    std::int64_t session_end = kFirstDay;
    Run run;
    std::vector<long> wrong_at(records.size(), -100);  // the answer at which each was last wrong
    for (int day = 0; day < world.days; ++day) {
        std::int64_t now = kFirstDay + day * 86400 + static_cast<std::int64_t>(random.uniform() * 4 * 3600);
        if (day > 0) mind += kBetweenSessions * static_cast<double>(now - session_end);
        take_chances(memory, mind, chances);
        for (int a = 0; a < kAnswersADay && open > 0; ++a) {
            const std::size_t q =
                which == Picker::plain
                    ? pick_question(drill_random, static_cast<std::int16_t>(open), kCutoff, records, previous)
                    : pick_spaced(spaced, kCutoff, records, previous, now);
            const bool right = random.uniform() < true_answer_chance(memory[q], mind);
            lay_trace(memory[q], mind);
            const bool was_open = records[q].correct_in_row < kCutoff;
            count_answer(records[q], right);
            if (was_open && records[q].correct_in_row >= kCutoff) --open;
            if (which == Picker::spaced) note_spaced_answer(spaced, q, TimedAnswer{now + 20, 0, right});
            previous = q;
            run.again += run.answers - wrong_at[q] <= 7;
            if (!right) ++run.wrong, wrong_at[q] = run.answers;
            ++run.answers;
            const auto step = 25 + static_cast<std::int64_t>(random.uniform() * 10);
            now += step;
            mind += static_cast<double>(step);
            chances[q] = true_answer_chance(memory[q], mind);
            if (chance_to_pass(chances, topics) < kGoal) continue;
            take_chances(memory, mind, chances);
            if (chance_to_pass(chances, topics) >= kGoal) return run;
        }
        session_end = now;
    }
    run.answers = 0;
    return run;
}

struct Outcome {
    std::vector<long> plain, spaced;  // answers to the goal; most_answers + 1 when never
    int plain_never = 0, spaced_never = 0;
    long plain_answers = 0, plain_wrong = 0, spaced_answers = 0, spaced_wrong = 0, spaced_again = 0;
};

Outcome simulate(const World& world, int learners) {
    Random random(kSeed);
    std::vector<double> easiness(static_cast<std::size_t>(world.questions()));
    for (double& e : easiness) e = random.normal();
    Outcome outcome;
    for (int l = 0; l < learners; ++l) {
        const std::vector<TrueMemory> memory = make_learner(world, easiness, random);
        const std::uint64_t seed = kSeed + 1 + static_cast<std::uint64_t>(l);
        const Run plain = answers_to_goal(world, Picker::plain, memory, seed);
        const Run spaced = answers_to_goal(world, Picker::spaced, memory, seed);
        outcome.plain.push_back(plain.answers > 0 ? plain.answers : world.most_answers() + 1);
        outcome.spaced.push_back(spaced.answers > 0 ? spaced.answers : world.most_answers() + 1);
        outcome.plain_never += plain.answers == 0;
        outcome.spaced_never += spaced.answers == 0;
        if (plain.answers > 0 && spaced.answers > 0) {
            outcome.plain_answers += plain.answers, outcome.plain_wrong += plain.wrong;
            outcome.spaced_answers += spaced.answers, outcome.spaced_wrong += spaced.wrong;
            outcome.spaced_again += spaced.again;
        }
    }
    return outcome;
}

// A learner's answers as the table shows them: "never" past the runs.
std::string figure(const World& world, long answers) {
    return answers > world.most_answers() ? "never" : std::to_string(answers);
}

void print_row(const World& world, const char* name, const std::vector<long>& answers, int never) {
    std::printf("  %-7s", name);
    for (const double share : {0.1, 0.25, 0.5, 0.75, 0.9}) std::printf(" %6s", figure(world, percentile(answers, share)).c_str());
    std::printf("   %3d of %zu\n", never, answers.size());
}

void report(const World& world, const Outcome& outcome) {
    std::printf("%s: %d topics of %d questions, %d days of %d answers\n", world.name, world.topics, world.per_topic,
                world.days, kAnswersADay);
    std::printf("  answers until the chance to pass is 90%%, by learner:\n");
    std::printf("  picker     p10    p25 median    p75    p90   never\n");
    print_row(world, "plain", outcome.plain, outcome.plain_never);
    print_row(world, "spaced", outcome.spaced, outcome.spaced_never);
    const long plain = percentile(outcome.plain, 0.5), spaced = percentile(outcome.spaced, 0.5);
    if (plain <= world.most_answers() && spaced <= world.most_answers()) {
        std::printf("  spaced / plain, medians: %.2f (the aim: 0.70 or less)\n",
                    static_cast<double>(spaced) / static_cast<double>(plain));
    } else {
        std::printf("  spaced / plain, medians: not known (a median is never)\n");
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < outcome.plain.size(); ++i) {
        ratios.push_back(static_cast<double>(outcome.spaced[i]) / static_cast<double>(outcome.plain[i]));
    }
    std::printf("  spaced / plain, learner by learner (never as %ld): median %.2f, p10 %.2f, p90 %.2f\n",
                world.most_answers() + 1, percentile(ratios, 0.5), percentile(ratios, 0.1), percentile(ratios, 0.9));
    const auto share = [](long part, long whole) { return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; };
    std::printf("  of the answers until then (learners who got there both ways): plain %.0f%% wrong; spaced %.0f%% wrong,\n"
                "  %.0f%% to a question answered wrong at most seven answers before\n\n",
                share(outcome.plain_wrong, outcome.plain_answers), share(outcome.spaced_wrong, outcome.spaced_answers),
                share(outcome.spaced_again, outcome.spaced_answers));
}

}  // namespace

int main(int argc, char** argv) {
    const int learners = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    std::printf("Simulated learners: %d in each world\n\n", learners);
    const World worlds[] = {
        {"Learners as above (beta 1, 30% known before)"},
        {"Harder for them (beta 0.5)", 0.5, 0.3},
        {"Nothing known before", 1.0, 0.0},
        {"A pool of several hundred questions", 1.0, 0.3, 35, 14, 120},
    };
    for (const World& world : worlds) report(world, simulate(world, learners));
    return 0;
}
