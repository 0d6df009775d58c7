// The end of a practice exam on the screen: the score, the verdict and the time taken,
// the missed questions per topic, and the review of each missed question.
#pragma once

#include <string>

#include "console/console.h"
#include "poolexam/exam.h"
#include "poolexam/score.h"
#include "screens/exam.h"

// The result screen's model; `problems` (messages of a failed save, or empty) follow the
// verdict.
ExamResultModel result_model(const Exam& exam, const ExamResult& result, const std::string& problems);

// The result on a cleared screen under the banner. Returns whether the learner asked for
// the review (always false when nothing was missed).
bool show_result(Console& console, const Exam& exam, const ExamResult& result, const std::string& problems);

// The review's words under a missed question: the answer given and the right one, each
// with the letter on the screen and, where the choices were found in the text, the
// choice's words.
void write_review_answers(const Exam& exam, std::size_t number, const std::string& pool_text, Transcript& below);

// Each missed question as the question screen shows it, its choices in the order the
// exam showed them, with the answer given and the right one under it; a key goes on, X
// ends the review.
void review_missed(Console& console, Exam& exam, const ExamResult& result);
