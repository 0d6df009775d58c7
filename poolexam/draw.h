// The practice exam's draw, apart from any screen or file: which questions are asked,
// in which order. Like a real exam drawn from such a pool: one question from each topic
// (the ID without its trailing digits), at random within the topic, in topic order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "progress/exam_shape.h"

// The exam's own random numbers: the standard's Mersenne Twister, whose sequence for a
// seed is the same in every standard library, reduced to a range here (the standard
// distributions may differ between libraries). Nothing to do with the drill's picker.
class ExamRandom {
public:
    explicit ExamRandom(std::uint32_t seed) : engine_(seed) {}
    // A number from 0 to bound - 1, each as likely as the others; bound is at least 1.
    std::uint32_t below(std::uint32_t bound);

private:
    std::mt19937 engine_;
};

// Draws `count` questions (1 to gradable_questions(topics)) from `topics`: for a count
// up to the number of topics, that many topics at random and one question of each;
// for more, every topic once and the rest at random, as evenly over the topics as their
// questions allow, never the same question twice. Returns the questions' positions in
// the index, grouped by topic in topic order, in index order within a topic. The same
// topics, count and seed give the same exam. Empty for a count out of range.
std::vector<std::size_t> draw_exam(const std::vector<ExamTopic>& topics, std::size_t count, std::uint32_t seed);
