// A practice exam's score, apart from any screen: the pass mark's count of right
// answers, and the grading of the answers given.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "index/record.h"
#include "poolexam/exam_state.h"

// The fewest right answers of `questions` that pass at `pass_percent`: answers_to_pass
// (progress/exam_shape.h), as the result's figures hold it.
int pass_count(std::size_t questions, int pass_percent);

struct TopicMisses {
    std::string topic;  // the raw bytes of the topic
    int missed = 0;
    int asked = 0;
};

struct ExamResult {
    int questions = 0;
    int correct = 0;
    int percent = 0;  // rounded down
    int pass_count = 0;
    bool passed = false;
    int not_answered = 0;
    std::vector<std::size_t> missed;  // wrong or not answered: numbers in the exam's order
    std::vector<TopicMisses> topics;  // the topics with a missed question, in the exam's order
};

// Grades the exam's answers against the records' letters.
ExamResult score_exam(const std::vector<ExamQuestion>& questions, std::span<const IndexRecord> records,
                      int pass_percent);
