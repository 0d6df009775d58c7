// The practice exam as the learner moves through it, apart from any screen, file or
// clock: the question on the screen, the answer each question holds, the flags, the time
// limit, and when the exam ends. Pure, so every way through an exam is tested in-process.
//
// The keys on a question: A to D answer (the letter on the screen, mapped back to the
// pool's), Left or P goes to the question before, Right or N to the next one, Enter leaves
// the question for later, F flags or unflags it, X asks whether to end. An answer given
// to a question that already has one replaces it; nothing is counted before the exam
// ends. After an answer or Enter the exam goes on to the next question not answered yet,
// coming back to those left for later after the last one. When no question is left
// without an answer, the last answer ends the exam, unless a question is flagged: then,
// as after Right on the last question or X, the end check shows the counts and asks
// "End the exam now? (Y/N)": Y ends it, N goes back to the question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <vector>

#include "console/keys.h"
#include "pool/choices.h"

struct ExamQuestion {
    std::size_t record = 0;  // its position in the index
    char given = 0;          // the pool's letter answered, 0 while it is not answered
    bool flagged = false;
    bool unreadable = false;  // its text could not be read: it cannot be answered
    // The order of its choices on the screen, drawn once from `shuffle_seed` when it is
    // first shown and kept for the rest of the exam and its review.
    std::uint32_t shuffle_seed = 0;
    bool arranged = false;
    Arrangement arrangement;
};

// What the screen shows.
enum class ExamView { question, end_check, over };

// Why the exam is over.
enum class ExamEnd {
    not_yet,
    all_answered,   // the last answer, with no question flagged
    confirmed,      // Y at the end check
    time_up,        // the time limit ran out
    keyboard_gone,  // no key can be had any more
};

struct ExamState {
    std::vector<ExamQuestion> questions;  // in the order they are asked
    std::size_t current = 0;              // the question on the screen, or gone back to
    ExamView view = ExamView::question;
    ExamEnd end = ExamEnd::not_yet;
    // The clock's time when the first question was shown, and the limit in seconds
    // (0: none).
    std::time_t started = 0;
    long limit_seconds = 0;
    std::time_t ended = 0;  // the clock's time when it was over
};

// What a key did.
enum class ExamKeyResult {
    moved,    // the exam is on another question or view, or over
    changed,  // the same question, its answer or flag changed
    refused,  // nothing to do (Left on the first question): the bell
};

// Acts on `key` in the current view: on a question, the keys above (and for a question
// that cannot be read, X and Left or P as above, any other key as Enter); at the end
// check Y and N. Key::end_of_input ends the exam wherever it comes.
ExamKeyResult exam_key(ExamState& exam, Key key);

// Answers the current question with the pool's letter `pool_letter` and goes on.
void answer_question(ExamState& exam, char pool_letter);

// The keys each view takes.
inline constexpr KeyTable kExamQuestionKeys =
    key_table({Key::a, Key::b, Key::c, Key::d, Key::enter, Key::x, Key::left, Key::right, Key::p, Key::n, Key::f});
inline constexpr KeyTable kExamEndCheckKeys = key_table({Key::y, Key::n});

// The numbers (from 1) of the questions answered, not answered and flagged.
struct ExamCounts {
    std::vector<std::size_t> answered, not_answered, flagged;
};
ExamCounts exam_counts(const ExamState& exam);

// The seconds left at `now` of an exam with a limit (0 once it has run out), and the
// seconds since it began (0 before).
long seconds_left(const ExamState& exam, std::time_t now);
long seconds_taken(const ExamState& exam, std::time_t now);

// Ends the exam when it has a limit and the limit has run out at `now`; true when it did.
bool end_when_time_is_up(ExamState& exam, std::time_t now);

// The time an exam that is over took: the whole limit when the limit ended it.
long time_taken(const ExamState& exam);
