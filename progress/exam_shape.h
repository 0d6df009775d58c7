// The practice exam's shape, as poolexam draws and scores it and as poolstat foretells
// it: which questions an exam can ask, its topics, and how many right answers pass.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "index/record.h"

// The pass mark when none is given, in per cent; a pass mark is 1 to 100.
inline constexpr int kDefaultPassPercent = 74;

// A question the exam can grade: its answer letter is A, B, C or D. Self-graded
// questions (Y) and any other letter are left out of the draw.
bool is_gradable(const IndexRecord& record);

// A topic of the pool with its gradable questions.
struct ExamTopic {
    std::string name;                    // the raw bytes of the topic
    std::vector<std::size_t> questions;  // positions in the index, in index order
};

// The topics that have a gradable question, in the order of their first question in
// the index (as poolstat orders them). A topic is topic_of the record's ID.
std::vector<ExamTopic> exam_topics(std::span<const IndexRecord> records);

// How many gradable questions the topics hold together.
std::size_t gradable_questions(const std::vector<ExamTopic>& topics);

// The fewest right answers that pass `count` questions at `pass_percent`: passed when
// right x 100 >= pass_percent x count, so 74% of 35 needs 26. The one pass rule of the
// exam's score and of the chance to pass.
std::size_t answers_to_pass(std::size_t count, int pass_percent);
