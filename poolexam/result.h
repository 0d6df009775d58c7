// The end of a practice exam: the score and verdict, the missed questions per topic,
// and the review of each missed question.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "index/record.h"
#include "poolexam/exam.h"
#include "screens/exam.h"

// The fewest right answers of `questions` that pass at `pass_percent`: passed when
// correct x 100 >= pass_percent x questions, so 74% of 35 needs 26.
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

// The result screen's model; `problems` (messages of a failed save, or empty) follow the
// verdict.
ExamResultModel result_model(const Exam& exam, const ExamResult& result, const std::string& problems);

// The result on a cleared screen under the banner. Returns whether the learner asked for
// the review (always false when nothing was missed).
bool show_result(Console& console, const Exam& exam, const ExamResult& result, const std::string& problems);

// Each missed question as the question screen shows it, with the answer given and the
// right one under it; a key goes on, X ends the review.
void review_missed(Console& console, const Exam& exam, const ExamResult& result);
