// One practice exam from its introduction to its end: the state it keeps, the question
// screens and the end check on the console, the keys, and the clock of a time limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "files/file.h"
#include "history/saved_answer.h"
#include "index/file.h"
#include "pool/check.h"
#include "poolexam/exam_state.h"
#include "screens/question.h"
#include "screens/question_text.h"
#include "screens/shown_choices.h"

struct Exam {
    std::string pool_name;
    std::string index_name;
    File pool_stream;
    File index_stream;
    // The index as it was loaded; the exam's answers are counted into it when it ends.
    IndexRecords records;
    // The hash of each record's text as the start-up check read it: a question is shown
    // only when the text read for it is the same.
    TextHashes text_hashes;
    // Each final answer's line, beside the index (answer_log_name), written at the end.
    RunAnswerLog answer_log;
    ExamState state;              // the questions in the order they are asked, and where the exam is
    std::size_t pool_topics = 0;  // the pool's topics with a gradable question
    int pass_percent = 0;
    int minutes = 0;      // the time limit; 0: none
    bool shuffle = true;  // the choices of each question in an order of its own
    std::uint32_t seed = 0;
    std::optional<double> chance;  // the chance to pass, from before the exam
    bool begun = false;            // a key began it: there was somebody to sit it
    // The time the screens show and the exam's clock; the system's unless a test sets
    // another.
    const Clock* clock = &system_clock();
};

// The introduction under the banner: the files, the exam's size, its pass mark, the
// chance to pass it, its time limit and seed, and how the keys work; then waits for a
// key. Returns whether a key came: without one (no terminal, no keyboard) nobody is there
// to sit the exam.
bool show_introduction(Console& console, const Exam& exam);

// The question screen's model for question `number` (from 0): the question's ID,
// "Question 3 of 35", its flag, the time left and the date on the header row, and the
// question's text read into `pool_text` and shown through `shown` with its choices in the
// question's order; an empty prompt part. `unreadable`: the text could not be read
// whole, and the screen says so below what could be read; `changed`: the text is not the
// one the start-up check read, and must be neither shown nor graded.
QuestionRead prepare_exam_question(Exam& exam, std::size_t number, QuestionModel& question, std::string& pool_text,
                                   ShownChoices& shown);

// Question `number`'s text `pool_text` as its screen shows it, into `shown`: its choices
// in an order drawn when it is first shown (the pool's order without shuffling) and kept
// from then on.
void show_exam_choices(Exam& exam, std::size_t number, const std::string& pool_text, ShownChoices& shown);

// Runs the exam from its first question to its end (exam.state.view is then over): the
// keys of exam_state.h, V for the figure a question names, the end check, and with a
// time limit the time left on the screen, the exam ending by itself when it runs out. A
// question whose text has changed in the pool since the start ends the exam there
// (ExamEnd::pool_changed). Nothing is counted or saved here.
void run_exam(Console& console, Exam& exam);
