#include "tests/progress/every_exam.h"

#include <algorithm>

namespace {

// Every choice of `size` of `items`.
std::vector<std::vector<std::size_t>> choices(const std::vector<std::size_t>& items, std::size_t size) {
    std::vector<std::vector<std::size_t>> all;
    for (unsigned mask = 0; mask < (1u << items.size()); ++mask) {
        if (static_cast<std::size_t>(__builtin_popcount(mask)) != size) continue;
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < items.size(); ++i)
            if ((mask >> i & 1u) != 0) chosen.push_back(items[i]);
        all.push_back(chosen);
    }
    return all;
}

// Each way the questions can be shared out over the topics, with its chance.
std::vector<std::pair<std::vector<std::size_t>, double>> every_share(const std::vector<ExamTopic>& topics,
                                                                     std::size_t count) {
    std::vector<std::size_t> all_topics;
    for (std::size_t t = 0; t < topics.size(); ++t) all_topics.push_back(t);
    std::vector<std::size_t> shares(topics.size(), 0);
    std::size_t left = count;
    std::vector<std::size_t> room = all_topics;
    if (count > topics.size()) {
        std::fill(shares.begin(), shares.end(), 1);
        left = count - topics.size();
        for (;;) {
            room.clear();
            for (std::size_t t = 0; t < topics.size(); ++t)
                if (shares[t] < topics[t].questions.size()) room.push_back(t);
            if (left == 0 || left < room.size()) break;
            for (const std::size_t t : room) ++shares[t];
            left -= room.size();
        }
    }
    std::vector<std::pair<std::vector<std::size_t>, double>> all;
    const std::vector<std::vector<std::size_t>> extra = choices(room, left);
    for (const std::vector<std::size_t>& chosen : extra) {
        std::vector<std::size_t> these = shares;
        for (const std::size_t t : chosen) ++these[t];
        all.emplace_back(these, 1.0 / static_cast<double>(extra.size()));
    }
    return all;
}

// Adds every choice of the questions of topics from `t` on, given the shares.
void add_exams(const std::vector<ExamTopic>& topics, const std::vector<std::size_t>& shares, std::size_t t,
               ExamQuestions& asked, double chance, std::map<ExamQuestions, double>& exams) {
    if (t == topics.size()) {
        ExamQuestions sorted = asked;
        std::sort(sorted.begin(), sorted.end());
        exams[sorted] += chance;
        return;
    }
    const std::vector<std::vector<std::size_t>> ways = choices(topics[t].questions, shares[t]);
    for (const std::vector<std::size_t>& chosen : ways) {
        asked.insert(asked.end(), chosen.begin(), chosen.end());
        add_exams(topics, shares, t + 1, asked, chance / static_cast<double>(ways.size()), exams);
        asked.resize(asked.size() - chosen.size());
    }
}

}  // namespace

std::map<ExamQuestions, double> every_exam(const std::vector<ExamTopic>& topics, std::size_t count) {
    std::map<ExamQuestions, double> exams;
    for (const auto& [shares, chance] : every_share(topics, count)) {
        ExamQuestions asked;
        add_exams(topics, shares, 0, asked, chance, exams);
    }
    return exams;
}

std::vector<double> every_score(const std::map<ExamQuestions, double>& exams, const std::vector<double>& chances,
                                std::size_t count) {
    std::vector<double> scores(count + 1, 0.0);
    for (const auto& [asked, chance] : exams) {
        for (unsigned outcome = 0; outcome < (1u << asked.size()); ++outcome) {
            double p = chance;
            std::size_t right = 0;
            for (std::size_t q = 0; q < asked.size(); ++q) {
                const bool is_right = (outcome >> q & 1u) != 0;
                p *= is_right ? chances[asked[q]] : 1 - chances[asked[q]];
                right += is_right ? 1 : 0;
            }
            scores[right] += p;
        }
    }
    return scores;
}
