#include "study/drill.h"

#include <chrono>
#include <thread>

#include "console/console.h"
#include "screens/question_screen.h"
#include "study/display.h"
#include "study/picker.h"

namespace {

constexpr int kEnter = 13;
constexpr int kLineFeed = 10;

bool always_accepted(int key) { return key == kEnter || key == kLineFeed || key == 'X'; }
bool self_graded_answer(int key) { return always_accepted(key) || key == 'Y' || key == 'N'; }
bool multiple_choice_answer(int key) { return always_accepted(key) || (key >= 'A' && key <= 'D'); }

void increment(std::int16_t& counter) { counter = static_cast<std::int16_t>(counter + 1); }

// After a question whose text could not be read: any key goes on to the next question,
// X ends the drill (the same question may be the only one left open).
bool go_on_after_unreadable_question() {
    if (key_goes_on("Press any key for the next question, X to end the drill: ")) return true;
    console_print("X\n\n");
    return false;
}

}  // namespace

int read_answer_key(bool self_graded) { return read_answer_key(self_graded, read_key); }

int read_answer_key(bool self_graded, int (*next_code)()) {
    return read_accepted_key(self_graded ? self_graded_answer : multiple_choice_answer, next_code);
}

Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded) {
    Grade grade;
    increment(session.session_answered);
    const bool right = key == static_cast<unsigned char>(current.answer_letter);
    count_answer(current, right);
    if (right) {
        grade.right = true;
        increment(session.session_correct);
        console_print("%s", self_graded ? "Good!" : "Correct!");
        if (current.correct_in_row >= session.cutoff) {
            --session.open_count;
            grade.closed = true;
            console_print(" This question is now CLOSED.");
        }
        return grade;
    }
    if (self_graded) {
        console_print("Too bad.");
        return grade;
    }
    // The stored letter comes from the pool: show it the way pool bytes are shown.
    console_print("Wrong ... the correct answer is ");
    console_pool_text(&current.answer_letter, 1);
    console_print(".\n");
    grade.pause = true;
    return grade;
}

bool write_back_record(Session& session, std::size_t current) {
    return write_record_at(session.index_stream.get(), current, session.records[current]);
}

void run_drill(Session& session) {
    std::size_t previous = session.records.size();  // designates no record
    while (session.open_count > 0) {
        const std::size_t current =
            session.narrowed
                ? pick_question(session.open_count, session.cutoff, session.records, previous, session.set)
                : pick_question(session.open_count, session.cutoff, session.records, previous);
        previous = current;
        IndexRecord& record = session.records[current];
        if (!show_question(session.open_count, record, session.pool_stream.get())) {
            // Grading an answer to a question nobody could read would count a guess.
            if (!go_on_after_unreadable_question()) return;
            continue;
        }
        drain_keyboard();
        const bool self_graded = record.answer_letter == 'Y';
        console_print("%s", self_graded ? "Did you get it right? (Y or N, X to exit): " : "Answer? (X to exit): ");
        const int key = read_answer_key(self_graded);
        if (key == kEnter || key == kLineFeed) continue;
        console_print("%c\n\n", key);
        if (key == 'X') return;

        // The answer reaches the disk before any pause: a window closed while the right
        // letter is shown must not lose it.
        const Grade grade = grade_answer(session, record, key, self_graded);
        bool paused = false;
        if (!write_back_record(session, current)) {
            report_unsaved_answer();
            paused = true;
        }
        if (grade.pause) {
            pause_for_key("(Press any key to continue)");
            paused = true;
        }
        if (!paused) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
}
