// The practice exam's own screens: its introduction and its result. Its questions and
// the review of the missed ones are question screens (screens/question.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/frame.h"

struct ExamIntroductionModel {
    std::string pool_name;  // as shown: control characters as \xHH
    std::string index_name;
    std::size_t questions = 0;
    std::size_t topics = 0;  // the pool's topics with a gradable question
    int pass_percent = 0;
    int pass_count = 0;      // right answers needed
    std::string chance;      // "Chance to pass: 83%", or empty
    int minutes = 0;         // the time limit; 0: none
    std::uint32_t seed = 0;
};

// The title box, the files, the exam's size, its pass mark, the chance to pass it, the
// time limit and the seed, how the keys work, and "Press any key to begin". In a window
// too short for all of it, a shorter text that says the same in fewer rows.
void draw_exam_introduction(const ExamIntroductionModel& model, Size size, FrameWriter& out);

// The numbers (from 1) of the questions answered, not answered and flagged, and the time
// left ("12:05", or empty without a limit).
struct ExamEndCheckModel {
    std::vector<std::size_t> answered, not_answered, flagged;
    std::string time_left;
};

// The title box, the three counts with the numbers of their questions ("3, 5-7"), the
// time left, a warning when a question is not answered, and "End the exam now? (Y/N) ".
void draw_exam_end_check(const ExamEndCheckModel& model, Size size, FrameWriter& out);

// Numbers in order as runs: 1, 2, 3, 5, 7, 8 gives "1-3, 5, 7-8".
std::string number_runs(const std::vector<std::size_t>& numbers);

struct TopicLine {
    std::string topic;  // bytes from the pool; empty: the questions without a prefix
    int missed = 0;
    int asked = 0;
};

struct ExamResultModel {
    int questions = 0, correct = 0, percent = 0;
    bool passed = false;
    int pass_percent = 0, pass_count = 0;
    bool ended_early = false;  // a question was not answered
    bool time_up = false;      // the time limit ended the exam
    int not_answered = 0;
    std::string time_taken;    // "23:41"
    std::string problems;          // what could not be saved (standard error), or empty
    std::vector<TopicLine> topics; // the topics with a missed question, in the exam's order
    std::size_t missed = 0;        // missed questions
    bool reviewable = true;        // false when the pool changed: its questions are not shown again
};

// The title box, the score, the verdict and the time taken, then the missed questions by
// topic: one a row
// where the whole screen fits the window, else in as many columns as the width holds; then
// the way to the review (or to the end, when nothing was missed or nothing can be
// shown again), which stays at the
// bottom of a window that pages.
void draw_exam_result(const ExamResultModel& model, Size size, FrameWriter& out);
