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
    std::uint32_t seed = 0;
};

// The title box, the files, the exam's size, its pass mark and seed, how the keys work,
// and "Press any key to begin". In a window too short for all of it, a shorter text that
// says the same in fewer rows.
void draw_exam_introduction(const ExamIntroductionModel& model, Size size, FrameWriter& out);

struct TopicLine {
    std::string topic;  // bytes from the pool; empty: the questions without a prefix
    int missed = 0;
    int asked = 0;
};

struct ExamResultModel {
    int questions = 0, correct = 0, percent = 0;
    bool passed = false;
    int pass_percent = 0, pass_count = 0;
    bool ended_early = false;
    int not_answered = 0;
    std::string problems;          // what could not be saved (standard error), or empty
    std::vector<TopicLine> topics; // the topics with a missed question, in the exam's order
    std::size_t missed = 0;        // missed questions
};

// The title box, the score and the verdict, then the missed questions by topic: one a row
// where the whole screen fits the window, else in as many columns as the width holds; then
// the way to the review (or to the end, when nothing was missed), which stays at the
// bottom of a window that pages.
void draw_exam_result(const ExamResultModel& model, Size size, FrameWriter& out);
