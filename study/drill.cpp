#include "study/drill.h"

#include <ctime>
#include <string>

#include "figures/find.h"
#include "screens/figure_view.h"
#include "screens/question.h"
#include "study/display.h"
#include "study/picker.h"

namespace {

constexpr int kEnter = 13;

// Whether the text names a figure.
void find_figure(const std::string& text, DrillTurn& turn) {
    turn.has_figure = false;
    if (const std::optional<std::string> name = figure_name(text)) {
        turn.has_figure = true;
        turn.figure = *name;
    }
}

void increment(std::int16_t& counter) { if (counter < INT16_MAX) counter = static_cast<std::int16_t>(counter + 1); }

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

// A graded answer taken into the spaced picker, and its record into the picker's view.
void note_spaced(Session& session, std::size_t current, bool right) {
    const std::time_t now = session.clock->now();
    std::tm local{};
    localtime_r(&now, &local);
    note_spaced_answer(session.spaced_picker, current, TimedAnswer{now, static_cast<int>(local.tm_gmtoff), right});
    session.spaced_view[current] = session.records[current];
}

}  // namespace

Grade grade_answer(Session& session, IndexRecord& current, int key, bool self_graded, Transcript& below,
                   const ShownChoices* shown) {
    Grade grade;
    increment(session.session_answered);
    const bool right = key == static_cast<unsigned char>(current.answer_letter);
    count_answer(current, right);
    if (right) {
        grade.right = true;
        increment(session.session_correct);
        below.print("%s", self_graded ? "Good!" : "Correct!");
        if (!is_open(current, session.cutoff)) {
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
    const bool arranged = shown != nullptr && shown->arrangement.count > 0;
    const char letter = arranged ? shown_letter(*shown, current.answer_letter) : current.answer_letter;
    below.print("Wrong ... the correct answer is ");
    below.pool_text(std::string_view(&letter, 1));
    below.print(".\n");
    if (arranged) {
        if (const std::optional<std::string> words = shown_choice_text(*shown, letter)) {
            below.pool_text(std::string_view(&letter, 1));
            below.print(". ");
            below.pool_text(*words);
            below.print("\n");
        }
    }
    grade.pause = true;
    return grade;
}

bool write_back_record(Session& session, std::size_t current) {
    const IndexRecord& record = session.records[current];
    LoggedAnswer answer;
    answer.time = session.clock->now();
    answer.kind = AnswerKind::drill;
    answer.id = record_id(record);
    answer.pool_letter = record.answer_letter;
    answer.key = session.answer_key;
    answer.right = session.answer_right;
    return save_graded_answer(session.index_stream.get(), current, record, session.answer_log, answer).counted;
}

bool ask_next_question(Console& console, Session& session, DrillTurn& turn) {
    QuestionModel& question = session.question;
    const Screen& screen = turn.screen;
    while (session.open_count > 0) {
        if (session.spaced)
            turn.current = pick_spaced(session.spaced_picker, session.cutoff, session.spaced_view, turn.previous,
                                       session.clock->now());
        else if (session.narrowed)
            turn.current = pick_question(session.random, session.open_count, session.cutoff, session.records,
                                         turn.previous, session.set);
        else
            turn.current = pick_question(session.random, session.open_count, session.cutoff, session.records,
                                         turn.previous);
        turn.previous = turn.current;
        const IndexRecord& record = session.records[turn.current];
        const QuestionRead read =
            prepare_question(question, session.open_count, record, session.text_hashes[turn.current],
                             session.pool_stream.get(), session.question_text, *session.clock);
        if (read == QuestionRead::changed) {
            // Neither shown nor graded: these bytes are not the question the index knows.
            session.pool_changed = true;
            return false;
        }
        if (read == QuestionRead::unreadable) {
            // Grading an answer to a question nobody could read would count a guess.
            if (!go_on_after_unreadable_question(console, screen, question)) return false;
            continue;
        }
        turn.self_graded = record.answer_letter == 'Y';
        find_figure(session.question_text, turn);
        session.shown_choices.arrangement = Arrangement{};
        if (session.shuffle && !turn.self_graded) {
            const auto seed = static_cast<std::uint32_t>(session.shuffle_random.next()) << 15 ^
                              static_cast<std::uint32_t>(session.shuffle_random.next());
            shuffle_shown_choices(session.question_text, seed, session.shown_choices);
            question.text = session.shown_choices.text;
        }
        if (turn.has_figure)
            question.below.print("%s%s, X to exit): ", turn.self_graded ? "Did you get it right? (Y or N, " : "Answer? (",
                                 kViewFigureWords);
        else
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
    // The key names a place on the screen; the record and the log know the pool's letter.
    const char given = turn.self_graded ? static_cast<char>(key) : pool_key(session.shown_choices, static_cast<char>(key));
    IndexRecord& record = session.records[turn.current];
    const Grade grade = grade_answer(session, record, given, turn.self_graded, question.below, &session.shown_choices);
    if (session.spaced) note_spaced(session, turn.current, grade.right);
    console.update();
    bool paused = false;
    session.answer_key = given;
    session.answer_right = grade.right;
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

Key read_answer(Console& console, Session& session, const DrillTurn& turn) {
    const KeyTable& keys = turn.has_figure ? (turn.self_graded ? kSelfGradedFigureKeys : kMultipleChoiceFigureKeys)
                                           : (turn.self_graded ? kSelfGradedKeys : kMultipleChoiceKeys);
    for (;;) {
        console.drain_keyboard();
        const Key key = console.read_key(keys);
        if (key != Key::v) return key;
        // The figure, then the question again as it was, still to be answered.
        if (view_figure(console, session.pool_name, turn.figure) == Key::end_of_input) return Key::end_of_input;
        console.show(turn.screen);
    }
}

void run_drill(Console& console, Session& session) {
    DrillTurn turn(session);
    while (ask_next_question(console, session, turn)) {
        const Key key = read_answer(console, session, turn);
        if (!take_answer(console, session, turn, key)) break;
    }
    console.leave();
}
