#include "progress/score_distribution.h"

#include <algorithm>

namespace {

// Leaves out the counts at either end whose chance is negligible, keeping at least one.
void trim(ScoreDistribution& scores) {
    std::size_t end = scores.mass.size();
    while (end > 1 && scores.mass[end - 1] < kNegligibleMass) --end;
    std::size_t begin = 0;
    while (begin + 1 < end && scores.mass[begin] < kNegligibleMass) ++begin;
    scores.mass.resize(end);
    scores.mass.erase(scores.mass.begin(), scores.mass.begin() + static_cast<std::ptrdiff_t>(begin));
    scores.first += begin;
}

// The hypergeometric chances of 0 to `drawn` right answers when `drawn` of `population`
// questions are chosen and `right` of them all are answered right, written to `terms`
// (size drawn + 1) over [*low, *high] and scaled to add up to 1. Computed outward from
// the most likely count by the ratio of neighbouring terms, so that no factorial is
// needed and nothing underflows before it is negligible.
void hypergeometric(long long population, long long right, long long drawn, std::vector<double>& terms,
                    long long* low, long long* high) {
    const long long least = std::max(0LL, drawn + right - population);
    const long long most = std::min(right, drawn);
    const long long mode = std::clamp((drawn + 1) * (right + 1) / (population + 2), least, most);
    const long long others = population - right - drawn;  // s + others + 1 >= 1 from `least` on
    terms[static_cast<std::size_t>(mode)] = 1;
    double sum = 1;
    long long s = mode;
    while (s < most && terms[static_cast<std::size_t>(s)] >= kNegligibleMass) {
        const double ratio = static_cast<double>((right - s) * (drawn - s)) /
                             static_cast<double>((s + 1) * (others + s + 1));
        terms[static_cast<std::size_t>(s + 1)] = terms[static_cast<std::size_t>(s)] * ratio;
        sum += terms[static_cast<std::size_t>(++s)];
    }
    *high = s;
    s = mode;
    while (s > least && terms[static_cast<std::size_t>(s)] >= kNegligibleMass) {
        const double ratio = static_cast<double>(s * (others + s)) /
                             static_cast<double>((right - s + 1) * (drawn - s + 1));
        terms[static_cast<std::size_t>(s - 1)] = terms[static_cast<std::size_t>(s)] * ratio;
        sum += terms[static_cast<std::size_t>(--s)];
    }
    *low = s;
    for (long long k = *low; k <= *high; ++k) terms[static_cast<std::size_t>(k)] /= sum;
}

}  // namespace

double chance_of(const ScoreDistribution& scores, std::size_t count) {
    if (count < scores.first || count - scores.first >= scores.mass.size()) return 0;
    return scores.mass[count - scores.first];
}

double chance_of_at_least(const ScoreDistribution& scores, std::size_t count) {
    double sum = 0;
    // Added from the far end: a small tail keeps its digits.
    for (std::size_t i = scores.mass.size(); i > 0 && scores.first + i - 1 >= count; --i) sum += scores.mass[i - 1];
    return std::clamp(sum, 0.0, 1.0);
}

ScoreDistribution independent_answers(std::span<const double> chances) {
    // One buffer for every count there can be; the counts worth keeping lie in
    // [low, high] as the questions are added.
    std::vector<double> mass(chances.size() + 1, 0.0);
    mass[0] = 1;
    std::size_t low = 0;
    std::size_t high = 0;
    for (const double given : chances) {
        const double right = bounded_chance(given);
        const double wrong = 1 - right;
        ++high;
        for (std::size_t s = high; s > low; --s) mass[s] = mass[s] * wrong + mass[s - 1] * right;
        mass[low] *= wrong;
        while (low < high && mass[low] < kNegligibleMass) mass[low++] = 0;
        while (high > low && mass[high] < kNegligibleMass) mass[high--] = 0;
    }
    return ScoreDistribution{low, std::vector<double>(mass.begin() + static_cast<std::ptrdiff_t>(low),
                                                      mass.begin() + static_cast<std::ptrdiff_t>(high) + 1)};
}

ScoreDistribution drawn_from(const ScoreDistribution& all, std::size_t population, std::size_t drawn) {
    ScoreDistribution scores{0, std::vector<double>(drawn + 1, 0.0)};
    std::vector<double> terms(drawn + 1, 0.0);
    for (std::size_t i = 0; i < all.mass.size(); ++i) {
        const std::size_t right = all.first + i;
        if (all.mass[i] == 0 || right > population) continue;
        long long low = 0;
        long long high = 0;
        hypergeometric(static_cast<long long>(population), static_cast<long long>(right),
                       static_cast<long long>(drawn), terms, &low, &high);
        for (long long s = low; s <= high; ++s)
            scores.mass[static_cast<std::size_t>(s)] += all.mass[i] * terms[static_cast<std::size_t>(s)];
    }
    trim(scores);
    return scores;
}

ScoreDistribution sum_of(const ScoreDistribution& a, const ScoreDistribution& b) {
    if (a.mass.empty() || b.mass.empty()) return {};
    ScoreDistribution sum{a.first + b.first, std::vector<double>(a.mass.size() + b.mass.size() - 1, 0.0)};
    for (std::size_t i = 0; i < a.mass.size(); ++i)
        for (std::size_t j = 0; j < b.mass.size(); ++j) sum.mass[i + j] += a.mass[i] * b.mass[j];
    trim(sum);
    return sum;
}

void add_weighted(ScoreDistribution& total, const ScoreDistribution& part, double weight) {
    if (part.mass.empty()) return;
    if (total.mass.empty()) total.first = part.first;
    const std::size_t first = std::min(total.first, part.first);
    const std::size_t end = std::max(total.first + total.mass.size(), part.first + part.mass.size());
    if (first < total.first) total.mass.insert(total.mass.begin(), total.first - first, 0.0);
    total.first = first;
    total.mass.resize(end - first, 0.0);
    for (std::size_t i = 0; i < part.mass.size(); ++i) total.mass[part.first - first + i] += weight * part.mass[i];
}
