// The distribution of right answers against every outcome counted one by one.
#include "progress/score_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The chance of each number of right answers, by going through all 2^n outcomes.
std::vector<double> every_outcome(const std::vector<double>& chances) {
    std::vector<double> scores(chances.size() + 1, 0.0);
    for (unsigned outcome = 0; outcome < (1u << chances.size()); ++outcome) {
        double p = 1;
        std::size_t right = 0;
        for (std::size_t q = 0; q < chances.size(); ++q) {
            const bool is_right = (outcome >> q & 1u) != 0;
            p *= is_right ? chances[q] : 1 - chances[q];
            right += is_right ? 1 : 0;
        }
        scores[right] += p;
    }
    return scores;
}

// The same when `drawn` of the questions are chosen, every choice as likely as another.
std::vector<double> every_choice(const std::vector<double>& chances, std::size_t drawn) {
    std::vector<double> scores(drawn + 1, 0.0);
    double choices = 0;
    for (unsigned chosen = 0; chosen < (1u << chances.size()); ++chosen) {
        if (static_cast<std::size_t>(__builtin_popcount(chosen)) != drawn) continue;
        std::vector<double> asked;
        for (std::size_t q = 0; q < chances.size(); ++q)
            if ((chosen >> q & 1u) != 0) asked.push_back(chances[q]);
        const std::vector<double> these = every_outcome(asked);
        for (std::size_t s = 0; s <= drawn; ++s) scores[s] += these[s];
        ++choices;
    }
    for (double& p : scores) p /= choices;
    return scores;
}

void expect_scores(const ScoreDistribution& scores, const std::vector<double>& want, const char* what) {
    double sum = 0;
    for (std::size_t s = 0; s < want.size(); ++s) {
        EXPECT_NEAR(chance_of(scores, s), want[s], 1e-12) << what << ", " << s << " right";
        sum += chance_of(scores, s);
    }
    EXPECT_EQ(chance_of(scores, want.size()), 0.0) << what << ": more right answers than questions";
    EXPECT_NEAR(sum, 1.0, 1e-12) << what;
}

const std::vector<std::vector<double>> kChanceLists = {
    {},
    {0.3},
    {0.25, 0.25, 0.25, 0.25},
    {0.9, 0.1, 0.5, 0.66, 0.25},
    {1.0, 0.0, 0.7, 1.0, 0.42, 0.05, 0.93, 0.5},
    {0.99, 0.98, 0.97, 0.96, 0.95, 0.94, 0.93, 0.92, 0.91, 0.9},
};

TEST(IndependentAnswers, AgreesWithEveryOutcome) {
    for (const std::vector<double>& chances : kChanceLists) {
        const std::string what = std::to_string(chances.size()) + " questions";
        expect_scores(independent_answers(chances), every_outcome(chances), what.c_str());
    }
}

TEST(IndependentAnswers, ChancesOutsideZeroToOneCountAsTheNearerEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> odd = {-0.5, 1.5, nan, 0.5};
    expect_scores(independent_answers(odd), every_outcome({0.0, 1.0, 0.0, 0.5}), "odd chances");
    EXPECT_EQ(bounded_chance(nan), 0.0);
    EXPECT_EQ(bounded_chance(-0.1), 0.0);
    EXPECT_EQ(bounded_chance(7), 1.0);
    EXPECT_EQ(bounded_chance(0.625), 0.625);
}

TEST(IndependentAnswers, ManyQuestionsKeepOnlyTheCountsThatMatter) {
    // 32767 questions at an even chance: the counts that matter lie within a few
    // hundred of the middle, and what is left out does not show in the sums.
    const std::vector<double> chances(32767, 0.5);
    const ScoreDistribution scores = independent_answers(chances);
    EXPECT_LT(scores.mass.size(), 2000u);
    EXPECT_GT(scores.first, 15000u);
    double sum = 0;
    for (const double p : scores.mass) sum += p;
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_NEAR(chance_of_at_least(scores, 16384), 0.5, 1e-9) << "the upper half of an even chance";
    // The chance of the mean, 16383.5 has none: 16383 and 16384 each hold
    // C(32767, 16383) / 2^32767, about 1 / sqrt(pi x 32767 / 2).
    EXPECT_NEAR(chance_of(scores, 16383), 1 / std::sqrt(std::acos(-1.0) * 32767 / 2), 1e-6);
}

TEST(DrawnFrom, AgreesWithEveryChoiceOfQuestions) {
    for (const std::vector<double>& chances : kChanceLists) {
        for (std::size_t drawn = 0; drawn <= chances.size(); ++drawn) {
            const std::string what = std::to_string(drawn) + " of " + std::to_string(chances.size());
            expect_scores(drawn_from(independent_answers(chances), chances.size(), drawn),
                          every_choice(chances, drawn), what.c_str());
        }
    }
}

TEST(DrawnFrom, AllOfThemIsTheWholeDistributionAndNoneIsNoRightAnswer) {
    const std::vector<double> chances = {0.9, 0.1, 0.5, 0.66, 0.25};
    const ScoreDistribution all = independent_answers(chances);
    const ScoreDistribution every = drawn_from(all, chances.size(), chances.size());
    for (std::size_t s = 0; s <= chances.size(); ++s) EXPECT_NEAR(chance_of(every, s), chance_of(all, s), 1e-15) << s;
    const ScoreDistribution none = drawn_from(all, chances.size(), 0);
    EXPECT_EQ(chance_of(none, 0), 1.0);
    EXPECT_EQ(none.mass.size(), 1u);
}

TEST(DrawnFrom, LargePopulationsStayExact) {
    // 20 of 30000 questions, 7500 of them known for sure and the rest never: the
    // right answers are hypergeometric, here checked at its most likely count and at
    // the extremes against the product of ratios.
    std::vector<double> chances(30000, 0.0);
    for (std::size_t q = 0; q < 7500; ++q) chances[q] = 1.0;
    const ScoreDistribution scores = drawn_from(independent_answers(chances), 30000, 20);
    double none = 1;  // C(22500, 20) / C(30000, 20)
    double all = 1;   // C(7500, 20) / C(30000, 20)
    for (int k = 0; k < 20; ++k) {
        none *= (22500.0 - k) / (30000.0 - k);
        all *= (7500.0 - k) / (30000.0 - k);
    }
    EXPECT_NEAR(chance_of(scores, 0) / none, 1.0, 1e-9);
    EXPECT_NEAR(chance_of(scores, 20) / all, 1.0, 1e-9);
    double sum = 0;
    for (const double p : scores.mass) sum += p;
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST(SumOf, IsTheDistributionOfBothTogether) {
    const std::vector<double> left = {0.9, 0.1, 0.5};
    const std::vector<double> right = {0.66, 0.25, 1.0, 0.42};
    std::vector<double> both = left;
    both.insert(both.end(), right.begin(), right.end());
    expect_scores(sum_of(independent_answers(left), independent_answers(right)), every_outcome(both), "sum");
    EXPECT_TRUE(sum_of(ScoreDistribution{}, independent_answers(left)).mass.empty());
}

TEST(ChanceOfAtLeast, AddsTheUpperTail) {
    const std::vector<double> chances = {0.9, 0.1, 0.5, 0.66, 0.25};
    const ScoreDistribution scores = independent_answers(chances);
    const std::vector<double> exact = every_outcome(chances);
    double tail = 0;
    for (std::size_t k = chances.size() + 2; k-- > 0;) {
        if (k < exact.size()) tail += exact[k];
        EXPECT_NEAR(chance_of_at_least(scores, k), tail, 1e-12) << k;
    }
    // A tail far below the rounding of 1 keeps its digits: five questions at 1 in a
    // thousand, all right, is 1e-15.
    const ScoreDistribution unlikely = independent_answers(std::vector<double>(5, 0.001));
    EXPECT_NEAR(chance_of_at_least(unlikely, 5) / 1e-15, 1.0, 1e-9);
}

}  // namespace
