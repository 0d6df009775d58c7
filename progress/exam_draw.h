// The practice exam's draw, apart from any screen or file: which questions are asked,
// in which order. Like a real exam drawn from such a pool: one question from each topic
// (the ID without its trailing digits), at random within the topic, in topic order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "progress/exam_shape.h"

// Draws `count` questions (1 to gradable_questions(topics)) from `topics`: for a count
// up to the number of topics, that many topics at random and one question of each;
// for more, every topic once and the rest at random, as evenly over the topics as their
// questions allow, never the same question twice. Returns the questions' positions in
// the index, grouped by topic in topic order, in index order within a topic. The same
// topics, count and seed give the same exam. Empty for a count out of range.
std::vector<std::size_t> draw_exam(const std::vector<ExamTopic>& topics, std::size_t count, std::uint32_t seed);
