// The number of right answers of an exam as a probability distribution, built exactly
// from each question's chance: sums of independent yes/no outcomes and draws without
// replacement, no simulation.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// P(first + i right answers) is mass[i]. Counts below `first` or past the end have a
// chance too small to matter: each count left out held less than kNegligibleMass, and
// all that an exam's distribution leaves out, over every step, stays below 1e-12.
struct ScoreDistribution {
    std::size_t first = 0;
    std::vector<double> mass;
};

inline constexpr double kNegligibleMass = 1e-20;

// A chance brought into 0 to 1: one outside counts as the nearer end, one that is not a
// number as 0.
inline double bounded_chance(double chance) {
    if (!(chance > 0)) return 0;  // a NaN too
    return chance < 1 ? chance : 1;
}

// The chance of exactly `count` right answers.
double chance_of(const ScoreDistribution& scores, std::size_t count);

// The chance of `count` or more right answers, from 0 to 1.
double chance_of_at_least(const ScoreDistribution& scores, std::size_t count);

// The number of right answers among independent questions with these chances (the
// Poisson-binomial distribution), by adding one question at a time; each chance is
// taken as bounded_chance gives it.
ScoreDistribution independent_answers(std::span<const double> chances);

// The number of right answers among `drawn` of `population` questions chosen at random,
// none twice, when `all` is the distribution of the right answers among the whole
// population and the choice does not depend on the answers: for each total of right
// answers, the share that the chosen ones hold is hypergeometric. `drawn` is at most
// `population`.
ScoreDistribution drawn_from(const ScoreDistribution& all, std::size_t population, std::size_t drawn);

// The distribution of the sum of two independent counts.
ScoreDistribution sum_of(const ScoreDistribution& a, const ScoreDistribution& b);

// Adds `weight` times `part` to `total`, for a distribution that is a mixture of others
// (an empty `total` is none yet).
void add_weighted(ScoreDistribution& total, const ScoreDistribution& part, double weight);
