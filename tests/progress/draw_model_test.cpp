// The chance to pass against the practice exam's real draw: the exams draw_exam gives
// over many seeds, and every outcome of every exam it can give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "progress/exam_draw.h"
#include "progress/chance.h"
#include "tests/progress/every_exam.h"

namespace {

// Four topics of 3, 1, 2 and 4 gradable questions (a self-graded one among them takes no
// part), in the order of their first questions: OHM, SAFE, ELEC-, CIRC.
const std::pair<const char*, char> kQuestions[] = {
    {"OHM01", 'A'},  {"SAFE04", 'D'}, {"ELEC-0101", 'A'}, {"OHM02", 'B'},  {"CIRC01", 'C'}, {"SAFE05", 'Y'},
    {"CIRC02", 'D'}, {"ELEC-0102", 'B'}, {"OHM03", 'C'},  {"CIRC03", 'A'}, {"CIRC04", 'B'},
};

std::vector<IndexRecord> pool_records() {
    std::vector<IndexRecord> records;
    for (const auto& [id, letter] : kQuestions) {
        records.emplace_back();
        set_record_id(records.back(), id);
        records.back().answer_letter = letter;
    }
    return records;
}

const std::vector<IndexRecord> kPool = pool_records();
constexpr std::size_t kGradable = 10;

// Chances that differ within every topic, and chances equal within each topic.
const std::vector<double> kMixed = {0.95, 0.4, 0.7, 0.25, 0.9, 0.0, 0.33, 0.5, 0.6, 0.1, 0.8};
const std::vector<double> kEvenInTopics = {0.9, 0.4, 0.3, 0.9, 0.65, 0.0, 0.65, 0.3, 0.9, 0.65, 0.65};

std::vector<TopicChances> topic_chances(const std::vector<ExamTopic>& topics, const std::vector<double>& chances) {
    std::vector<TopicChances> all;
    for (const ExamTopic& topic : topics) all.push_back(chances_at(chances, topic.questions));
    return all;
}

double mean_score(const std::vector<double>& scores) {
    double mean = 0;
    for (std::size_t s = 0; s < scores.size(); ++s) mean += static_cast<double>(s) * scores[s];
    return mean;
}

TEST(EveryExam, GivesTheExamsOfTheRealDrawAsOftenAsItDoes) {
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    ASSERT_EQ(topics.size(), 4u);
    constexpr std::uint32_t kSeeds = 20000;
    for (std::size_t count = 1; count <= kGradable; ++count) {
        const std::map<ExamQuestions, double> exams = every_exam(topics, count);
        double total = 0;
        for (const auto& [asked, chance] : exams) total += chance;
        EXPECT_NEAR(total, 1.0, 1e-12) << count;
        std::map<ExamQuestions, double> seen;
        for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
            ExamQuestions asked = draw_exam(topics, count, seed);
            std::sort(asked.begin(), asked.end());
            seen[asked] += 1.0 / kSeeds;
        }
        for (const auto& [asked, share] : seen) EXPECT_TRUE(exams.contains(asked)) << "an exam of " << count;
        for (const auto& [asked, chance] : exams) {
            const double share = seen.contains(asked) ? seen.at(asked) : 0.0;
            // Five standard deviations of a share over this many seeds.
            EXPECT_NEAR(share, chance, 5 * std::sqrt(chance * (1 - chance) / kSeeds) + 1.0 / kSeeds)
                << "an exam of " << count;
        }
    }
}

TEST(ExamScoreChances, AgreeWithEveryOutcomeOfEveryExam) {
    // 1 to 4 questions: one each from that many topics; 7, 9 and 10 end with a whole
    // round; 5, 6 and 8 with a round that gives one more question to only some of the
    // topics with room.
    const std::vector<ExamTopic> topics = exam_topics(kPool);
    for (const std::vector<double>* pool_chances : {&kMixed, &kEvenInTopics}) {
        const std::vector<TopicChances> chances = topic_chances(topics, *pool_chances);
        for (std::size_t count = 1; count <= kGradable; ++count) {
            const std::vector<double> want = every_score(every_exam(topics, count), *pool_chances, count);
            const std::optional<std::vector<double>> got = exam_score_chances(chances, count);
            ASSERT_TRUE(got.has_value()) << count;
            ASSERT_EQ(got->size(), count + 1);
            for (std::size_t s = 0; s <= count; ++s) EXPECT_NEAR((*got)[s], want[s], 1e-12) << s << " of " << count;
            for (const int pass : {1, 50, 74, 100}) {
                double passing = 0;
                for (std::size_t s = answers_to_pass(count, pass); s <= count; ++s) passing += want[s];
                EXPECT_NEAR(pass_chance(chances, count, pass).value(), passing, 1e-12) << pass << "% of " << count;
            }
        }
    }
}

// 3000 topics of two questions, chances 0.3 and 0.9 in each, or 0.6 in all.
std::vector<TopicChances> many_small_topics(bool alike) {
    return std::vector<TopicChances>(3000, alike ? TopicChances{0.6, 0.6} : TopicChances{0.3, 0.9});
}

TEST(ExamScoreChances, ManySmallTopicsTakeTheLastRoundApartKeepingTheMean) {
    // 4500 questions: one of each topic, then 1500 of the 3000 topics give their second.
    // So many topics in the last round would take too long exactly: its questions are
    // taken apart from their topics' others, which leaves the mean as it is, and the
    // whole distribution where a topic's questions are alike (all at 0.6: binomial).
    constexpr std::size_t kCount = 4500;
    const std::vector<double> mixed = exam_score_chances(many_small_topics(false), kCount).value();
    EXPECT_NEAR(mean_score(mixed), 0.6 * kCount, 1e-6);
    const std::vector<double> alike = exam_score_chances(many_small_topics(true), kCount).value();
    // Binomial(4500, 0.6) from its most likely count outward, by the ratio of neighbours.
    std::vector<double> binomial(kCount + 1, 0.0);
    binomial[2700] = 1;
    double sum = 1;
    for (std::size_t k = 2700; k < kCount; ++k) {
        binomial[k + 1] = binomial[k] * static_cast<double>(kCount - k) / static_cast<double>(k + 1) * 1.5;
        sum += binomial[k + 1];
    }
    for (std::size_t k = 2700; k > 0; --k) {
        binomial[k - 1] = binomial[k] * static_cast<double>(k) / static_cast<double>(kCount - k + 1) / 1.5;
        sum += binomial[k - 1];
    }
    for (std::size_t k = 2550; k <= 2850; k += 10) EXPECT_NEAR(alike[k], binomial[k] / sum, 1e-12) << k;
}

}  // namespace
