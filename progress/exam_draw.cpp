#include "progress/exam_draw.h"

#include <algorithm>
#include <numeric>

#include "pool/random_draw.h"

namespace {

// Moves `count` of the items, chosen at random, to the front of `items` (the first
// steps of a Fisher-Yates shuffle).
template <typename T>
void choose_to_front(std::vector<T>& items, std::size_t count, SeededRandom& random) {
    for (std::size_t i = 0; i < count && i < items.size(); ++i) {
        const std::size_t j = i + random.below(static_cast<std::uint32_t>(items.size() - i));
        std::swap(items[i], items[j]);
    }
}

// How many questions each topic gives: one each from `count` topics chosen at random,
// or, for more than there are topics, one each and then a round at a time one more
// from every topic that has a question left, the last round from topics chosen at
// random.
std::vector<std::size_t> topic_shares(const std::vector<ExamTopic>& topics, std::size_t count, SeededRandom& random) {
    std::vector<std::size_t> shares(topics.size(), 0);
    std::vector<std::size_t> order(topics.size());
    std::iota(order.begin(), order.end(), 0);
    if (count <= topics.size()) {
        choose_to_front(order, count, random);
        for (std::size_t i = 0; i < count; ++i) shares[order[i]] = 1;
        return shares;
    }
    std::fill(shares.begin(), shares.end(), 1);
    std::size_t left = count - topics.size();
    while (left > 0) {
        std::vector<std::size_t> room;
        for (std::size_t t = 0; t < topics.size(); ++t)
            if (shares[t] < topics[t].questions.size()) room.push_back(t);
        const std::size_t round = std::min(left, room.size());
        if (round < room.size()) choose_to_front(room, round, random);
        for (std::size_t i = 0; i < round; ++i) ++shares[room[i]];
        left -= round;
    }
    return shares;
}

}  // namespace

std::vector<std::size_t> draw_exam(const std::vector<ExamTopic>& topics, std::size_t count, std::uint32_t seed) {
    if (count == 0 || count > gradable_questions(topics)) return {};
    SeededRandom random(seed);
    const std::vector<std::size_t> shares = topic_shares(topics, count, random);
    std::vector<std::size_t> exam;
    for (std::size_t t = 0; t < topics.size(); ++t) {
        if (shares[t] == 0) continue;
        std::vector<std::size_t> questions = topics[t].questions;
        choose_to_front(questions, shares[t], random);
        std::sort(questions.begin(), questions.begin() + static_cast<std::ptrdiff_t>(shares[t]));
        exam.insert(exam.end(), questions.begin(), questions.begin() + static_cast<std::ptrdiff_t>(shares[t]));
    }
    return exam;
}
