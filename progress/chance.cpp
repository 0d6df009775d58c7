#include "progress/chance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "progress/score_distribution.h"

namespace {

// kFading to the power k, for every k until it has fallen to 0 in a double; a table,
// since a pool's worth of records needs three powers each.
constexpr std::size_t kPowers = 4096;
constexpr std::array<double, kPowers> kFadingPowers = [] {
    std::array<double, kPowers> powers{};
    double power = 1;
    for (double& p : powers) {
        p = power;
        power *= kFading;
    }
    return powers;
}();

double fading(long answers) {
    return answers < static_cast<long>(kPowers) ? kFadingPowers[static_cast<std::size_t>(answers)] : 0.0;
}

// The weight of the latest k answers together, 1 + 0.8 + ... + 0.8^(k - 1), for every k
// of kFadingPowers: a table too, as a division for each of three weights a record took
// most of the time of a pool's chances.
constexpr std::array<double, kPowers> kWeights = [] {
    std::array<double, kPowers> weights{};
    for (std::size_t k = 0; k < kPowers; ++k) weights[k] = (1 - kFadingPowers[k]) / (1 - kFading);
    return weights;
}();

double weight_of(long answers) {
    return answers < static_cast<long>(kPowers) ? kWeights[static_cast<std::size_t>(answers)] : 1 / (1 - kFading);
}

// How many questions each topic gives for sure, and the last round of the draw that
// gives one more to `extra` of the topics in `room` only, chosen at random (extra is 0
// when no round is left part-done).
struct Shares {
    std::vector<std::size_t> fixed;
    std::vector<std::size_t> room;
    std::size_t extra = 0;
};

// As draw_exam deals out `count` questions over topics of these sizes (each at least 1,
// count between the number of topics and their sum): every topic once, then a round at
// a time one more from each topic with a question left, while a whole round fits.
Shares shares_of(const std::vector<std::size_t>& sizes, std::size_t count) {
    Shares shares{std::vector<std::size_t>(sizes.size(), 1), {}, 0};
    std::size_t left = count - sizes.size();
    for (std::size_t t = 0; t < sizes.size(); ++t)
        if (sizes[t] > 1) shares.room.push_back(t);
    while (left > 0 && !shares.room.empty() && left >= shares.room.size()) {
        for (const std::size_t t : shares.room) ++shares.fixed[t];
        left -= shares.room.size();
        std::erase_if(shares.room, [&](std::size_t t) { return shares.fixed[t] == sizes[t]; });
    }
    shares.extra = left;
    return shares;
}

using Topic = std::span<const double>;

// The right answers when `count` of the topics are chosen at random and one question of
// each: a topic answers right with its mean chance (`means`), whichever question is drawn.
ScoreDistribution one_from_each_of(std::span<const double> means, std::size_t count) {
    return drawn_from(independent_answers(means), means.size(), count);
}

ScoreDistribution one_from_each(std::span<const Topic> topics, std::size_t count) {
    std::vector<double> means;
    means.reserve(topics.size());
    for (const Topic topic : topics) means.push_back(topic_chance(topic));
    return one_from_each_of(means, count);
}

// The most work the exact last round may take, counted in products of two chances by an
// estimate that is about four times the real count (so some 40 ms at the most): beyond
// it (exams of thousands of questions, or of more questions than topics over hundreds
// of topics) the round is approximated.
constexpr double kExactRoundWork = 5e8;

// A topic of the last round: its right answers with its fixed share and with one more.
struct RoomTopic {
    ScoreDistribution fixed;
    ScoreDistribution one_more;
};

// The right answers of the room's topics when `extra` of them, chosen alike, give one
// question more than their fixed share (given[j]: the chance of each score with j extra
// questions given so far). Topic by topic: one is chosen with the chance (extra - j) /
// (topics left), which makes every set of `extra` topics alike.
ScoreDistribution last_round(const std::vector<RoomTopic>& room, std::size_t extra) {
    std::vector<ScoreDistribution> given(extra + 1);
    given[0] = ScoreDistribution{0, {1.0}};
    for (std::size_t i = 0; i < room.size(); ++i) {
        std::vector<ScoreDistribution> next(extra + 1);
        for (std::size_t j = 0; j <= extra; ++j) {
            if (given[j].mass.empty()) continue;
            const double chosen = static_cast<double>(extra - j) / static_cast<double>(room.size() - i);
            if (chosen < 1) add_weighted(next[j], sum_of(given[j], room[i].fixed), 1 - chosen);
            if (chosen > 0) add_weighted(next[j + 1], sum_of(given[j], room[i].one_more), chosen);
        }
        given = std::move(next);
    }
    return given[extra];
}

// The extra questions of the last round taken each with its topic's mean chance, apart
// from the topic's other questions in the exam: the right answers of `extra` questions
// from as many of the room's topics, chosen alike.
ScoreDistribution last_round_apart(std::span<const Topic> topics, const Shares& shares) {
    std::vector<Topic> room;
    for (const std::size_t t : shares.room) room.push_back(topics[t]);
    return one_from_each(room, shares.extra);
}

ScoreDistribution several_from_each(std::span<const Topic> topics, std::size_t count) {
    std::vector<std::size_t> sizes;
    for (const Topic topic : topics) sizes.push_back(topic.size());
    const Shares shares = shares_of(sizes, count);
    std::vector<bool> in_round(topics.size(), false);
    if (shares.extra > 0)
        for (const std::size_t t : shares.room) in_round[t] = true;
    ScoreDistribution scores{0, {1.0}};
    std::vector<RoomTopic> room;
    std::size_t width = 1;  // at most the scores' width, however the round goes
    std::size_t widest = 1;
    for (std::size_t t = 0; t < topics.size(); ++t) {
        const ScoreDistribution all = independent_answers(topics[t]);
        ScoreDistribution fixed = drawn_from(all, sizes[t], shares.fixed[t]);
        if (!in_round[t]) {
            width += fixed.mass.size();
            scores = sum_of(scores, fixed);
            continue;
        }
        room.push_back({std::move(fixed), drawn_from(all, sizes[t], shares.fixed[t] + 1)});
        width += room.back().one_more.mass.size();
        widest = std::max(widest, room.back().one_more.mass.size());
    }
    if (room.empty()) return scores;
    const double work = static_cast<double>(room.size()) * static_cast<double>(shares.extra + 1) *
                        static_cast<double>(width) * static_cast<double>(widest);
    if (work <= kExactRoundWork) return sum_of(scores, last_round(room, shares.extra));
    for (const RoomTopic& topic : room) scores = sum_of(scores, topic.fixed);
    return sum_of(scores, last_round_apart(topics, shares));
}

// The distribution of an exam's right answers; nothing when no such exam can be drawn.
std::optional<ScoreDistribution> exam_scores(std::span<const TopicChances> topics, std::size_t count) {
    std::vector<Topic> drawn;
    std::size_t questions = 0;
    for (const TopicChances& topic : topics) {
        if (topic.empty()) continue;
        drawn.push_back(topic);
        questions += topic.size();
    }
    if (count == 0 || count > questions) return std::nullopt;
    return count <= drawn.size() ? one_from_each(drawn, count) : several_from_each(drawn, count);
}

// The mean of `count` chances, each bounded, the i-th of them `chance_at(i)`; 0 for none.
template <typename ChanceAt>
double mean_bounded_chance(std::size_t count, ChanceAt chance_at) {
    if (count == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += bounded_chance(chance_at(i));
    return sum / static_cast<double>(count);
}

}  // namespace

double answer_chance(const IndexRecord& record) {
    const long answered = std::max<long>(record.times_answered, 0);
    const long correct = std::clamp<long>(record.times_correct, 0, answered);
    const long in_row = std::clamp<long>(record.correct_in_row, 0, correct);
    // The imagined first answer: a quarter right, as old as the answers given.
    double right = weight_of(in_row) + kGuessChance * fading(answered);
    if (answered > in_row) {
        // Before the run of right answers, one wrong answer; before that the rest.
        const long older = answered - in_row - 1;
        if (older > 0) {
            const double share = std::min(1.0, static_cast<double>(correct - in_row) / static_cast<double>(older));
            right += share * fading(in_row + 1) * weight_of(older);
        }
    }
    return right / (weight_of(answered) + fading(answered));
}

std::vector<double> answer_chances(std::span<const IndexRecord> records) {
    std::vector<double> chances;
    chances.reserve(records.size());
    for (const IndexRecord& record : records) chances.push_back(answer_chance(record));
    return chances;
}

TopicChances chances_at(std::span<const double> chances, std::span<const std::size_t> positions) {
    TopicChances topic;
    topic.reserve(positions.size());
    for (const std::size_t position : positions) topic.push_back(chances[position]);
    return topic;
}

std::vector<TopicChances> chances_by_topic(const std::vector<ExamTopic>& topics, std::span<const double> chances) {
    std::vector<TopicChances> by_topic;
    by_topic.reserve(topics.size());
    for (const ExamTopic& topic : topics) by_topic.push_back(chances_at(chances, topic.questions));
    return by_topic;
}

double topic_chance(std::span<const double> chances) {
    return mean_bounded_chance(chances.size(), [&](std::size_t i) { return chances[i]; });
}

std::optional<std::vector<double>> exam_score_chances(std::span<const TopicChances> topics, std::size_t count) {
    const std::optional<ScoreDistribution> scores = exam_scores(topics, count);
    if (!scores) return std::nullopt;
    std::vector<double> chances(count + 1, 0.0);
    for (std::size_t s = 0; s <= count; ++s) chances[s] = chance_of(*scores, s);
    return chances;
}

std::optional<double> pass_chance(std::span<const TopicChances> topics, std::size_t count, int pass_percent) {
    const std::optional<ScoreDistribution> scores = exam_scores(topics, count);
    if (!scores) return std::nullopt;
    return chance_of_at_least(*scores, answers_to_pass(count, pass_percent));
}

std::optional<double> exam_pass_chance(const std::vector<ExamTopic>& topics, std::span<const double> chances,
                                       std::size_t count, int pass_percent) {
    if (count == 0 || count > gradable_questions(topics)) return std::nullopt;
    if (count > topics.size()) return pass_chance(chances_by_topic(topics, chances), count, pass_percent);
    // One question of a topic at most: its mean is all that counts, with no copy of the
    // chances by topic.
    std::vector<double> means;
    means.reserve(topics.size());
    for (const ExamTopic& topic : topics)
        means.push_back(mean_bounded_chance(topic.questions.size(),
                                            [&](std::size_t i) { return chances[topic.questions[i]]; }));
    return chance_of_at_least(one_from_each_of(means, count), answers_to_pass(count, pass_percent));
}

int whole_percent(double chance) {
    return static_cast<int>(std::floor(bounded_chance(chance) * 100 + 0.5));
}

std::string percent_text(double chance) {
    const double percent = bounded_chance(chance) * 100;
    if (percent < 1) return "<1%";
    if (percent > 99) return ">99%";
    return std::to_string(whole_percent(chance)) + "%";
}

std::string pass_chance_text(double chance) { return "Chance to pass: " + percent_text(chance); }
