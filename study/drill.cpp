#include "study/drill.h"

#include <string>

#include "screens/question.h"
#include "study/display.h"
#include "study/picker.h"

namespace {

constexpr int kEnter = 13;

void increment(std::int16_t& counter) { counter = static_cast<std::int16_t>(counter + 1); }

// Waits for any key after what the screen shows now.
void pause(Console& console) {
    console.drain_keyboard();
    console.read_key(kAnyKey);
}

// After a question whose text could not be read: any key goes on to the next question,
// X ends the drill (the same question may be the only one left open).
bool go_on_after_unreadable_question(Console& console, const Screen& screen, QuestionModel& question) {
    question.below.print("Press any key for the next question, X to end the drill: ");
    console.show(screen);
    console.drain_keyboard();
    const Key key = console.read_key(kAnyKey);
    if (key != Key::x && key != Key::end_of_input) return true;
    question.below.print("X\n\n");
    console.update();
    return false;
}

}  // namespace

Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded, Transcript& below) {
    Grade grade;
    increment(session.session_answered);
    const bool right = key == static_cast<unsigned char>(current.answer_letter);
    count_answer(current, right);
    if (right) {
        grade.right = true;
        increment(session.session_correct);
        below.print("%s", self_graded ? "Good!" : "Correct!");
        if (current.correct_in_row >= session.cutoff) {
            --session.open_count;
            grade.closed = true;
            below.print(" This question is now CLOSED.");
        }
        return grade;
    }
    if (self_graded) {
        below.print("Too bad.");
        return grade;
    }
    // The stored letter comes from the pool: shown the way pool bytes are shown.
    below.print("Wrong ... the correct answer is ");
    below.pool_text(std::string_view(&current.answer_letter, 1));
    below.print(".\n");
    grade.pause = true;
    return grade;
}

bool write_back_record(Session& session, std::size_t current) {
    return write_record_at(session.index_stream.get(), current, session.records[current]);
}

bool ask_next_question(Console& console, Session& session, DrillTurn& turn) {
    QuestionModel& question = session.question;
    const Screen& screen = turn.screen;
    while (session.open_count > 0) {
        turn.current = session.narrowed ? pick_question(session.random, session.open_count, session.cutoff,
                                                        session.records, turn.previous, session.set)
                                        : pick_question(session.random, session.open_count, session.cutoff,
                                                        session.records, turn.previous);
        turn.previous = turn.current;
        const IndexRecord& record = session.records[turn.current];
        const bool readable = prepare_question(question, session.open_count, record, session.pool_stream.get(),
                                               session.question_text, *session.clock);
        if (!readable) {
            // Grading an answer to a question nobody could read would count a guess.
            if (!go_on_after_unreadable_question(console, screen, question)) return false;
            continue;
        }
        turn.self_graded = record.answer_letter == 'Y';
        question.below.print("%s", turn.self_graded ? "Did you get it right? (Y or N, X to exit): "
                                                    : "Answer? (X to exit): ");
        console.show(screen);
        return true;
    }
    return false;
}

bool take_answer(Console& console, Session& session, const DrillTurn& turn, Key answer) {
    QuestionModel& question = session.question;
    const int key = key_letter(answer);
    if (key == kEnter) return true;
    question.below.print("%c\n\n", key);
    if (key == 'X') {
        console.update();
        return false;
    }
    // The answer reaches the disk before any pause: a window closed while the right
    // letter is shown must not lose it.
    IndexRecord& record = session.records[turn.current];
    const Grade grade = grade_answer(session, record, key, turn.self_graded, question.below);
    console.update();
    bool paused = false;
    if (!write_back_record(session, turn.current)) {
        question.below.error("\a\nCan't update question record!\n\a");
        console.update();
        pause(console);
        paused = true;
    }
    if (grade.pause) {
        question.below.print("(Press any key to continue)");
        console.update();
        pause(console);
        paused = true;
    }
    if (!paused) session.clock->pause(1000);
    return true;
}

void run_drill(Console& console, Session& session) {
    DrillTurn turn(session);
    while (ask_next_question(console, session, turn)) {
        console.drain_keyboard();
        const Key key = console.read_key(turn.self_graded ? kSelfGradedKeys : kMultipleChoiceKeys);
        if (!take_answer(console, session, turn, key)) break;
    }
    console.leave();
}
