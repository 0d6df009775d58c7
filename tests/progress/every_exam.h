// The practice exam's draw written out by hand for small pools: every exam it can give,
// with its chance, and the chance of each score over all of them, by counting every
// outcome. Slow and plain, to check the exact computation against.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "progress/exam_draw.h"

// The questions of one exam, their positions in the index in ascending order.
using ExamQuestions = std::vector<std::size_t>;

// Every exam of `count` questions that draw_exam can give for `topics`, with its chance:
// one question each from `count` topics chosen alike, or for more than there are
// topics, every topic once and then whole rounds of one more from every topic with a
// question left, the last round's topics chosen alike; within a topic, each choice of
// its questions alike.
std::map<ExamQuestions, double> every_exam(const std::vector<ExamTopic>& topics, std::size_t count);

// The chance of 0 to count right answers over those exams, each question answered right
// with chances[position], from every outcome of every exam.
std::vector<double> every_score(const std::map<ExamQuestions, double>& exams, const std::vector<double>& chances,
                                std::size_t count);
