#include "poolexam/exam.h"

#include "history/exam_history.h"
#include "poolexam/score.h"
#include "progress/chance.h"
#include "screens/exam.h"
#include "screens/question_text.h"
#include "text/message_text.h"

namespace {

// How often a wait for a key looks at the clock of a time limit.
constexpr int kTickMs = 200;

// A question whose text could not be read takes any key, and Left and Right as one key.
constexpr KeyTable kUnreadableQuestionKeys = key_table({Key::left, Key::right}, true);

// The time left as the screens show it, or empty without a limit.
std::string time_left_text(const Exam& exam) {
    if (exam.state.limit_seconds <= 0) return "";
    return duration_text(seconds_left(exam.state, exam.clock->now()));
}

// Waits for a key that `keys` takes. With a time limit, `time_left` (of the model on the
// console) follows the clock and the screen is drawn again when it changes; when the
// limit runs out the exam is over and Key::time_out comes back, whatever was typed.
Key wait_for_key(Console& console, Exam& exam, const KeyTable& keys, std::string& time_left) {
    if (exam.state.limit_seconds <= 0) return console.read_key(keys);
    for (;;) {
        const Key key = console.read_key(keys, kTickMs);
        if (end_when_time_is_up(exam.state, exam.clock->now())) return Key::time_out;
        if (key != Key::time_out) return key;
        const std::string now = time_left_text(exam);
        if (now == time_left) continue;
        time_left = now;
        console.redraw();
    }
}

// Shows the current question and acts on keys until the exam leaves it.
void ask_question(Console& console, Exam& exam, QuestionModel& question, std::string& pool_text,
                  std::string& shown_text, const Screen& screen) {
    ExamState& state = exam.state;
    const std::size_t number = state.current;
    ExamQuestion& asked = state.questions[number];
    asked.unreadable = !prepare_exam_question(exam, number, question, pool_text, shown_text);
    if (asked.unreadable) {
        // It cannot be answered, and stays not answered.
        question.below.print("Press any key for the next question, X to end the exam: ");
    } else {
        if (asked.given != 0) question.below.print("Your answer: %c\n\n", letter_on_screen(exam, number, asked.given));
        question.below.print("Answer? (X to end the exam): ");
    }
    console.show(screen);
    console.drain_keyboard();
    const KeyTable& keys = asked.unreadable ? kUnreadableQuestionKeys : kExamQuestionKeys;
    for (;;) {
        const Key key = wait_for_key(console, exam, keys, question.time_left);
        if (key == Key::time_out) return;
        switch (exam_key(state, key)) {
            case ExamKeyResult::moved: return;
            case ExamKeyResult::changed:
                question.flagged = asked.flagged;
                console.redraw();
                break;
            case ExamKeyResult::refused: console.bell(); break;
        }
    }
}

// The counts and "End the exam now? (Y/N)", until Y, N or the end of the time.
void check_end(Console& console, Exam& exam) {
    const ExamCounts counts = exam_counts(exam.state);
    ExamEndCheckModel model{counts.answered, counts.not_answered, counts.flagged, time_left_text(exam)};
    const ScreenOf<ExamEndCheckModel> screen(model, draw_exam_end_check);
    console.show(screen);
    console.drain_keyboard();
    for (;;) {
        const Key key = wait_for_key(console, exam, kExamEndCheckKeys, model.time_left);
        if (key == Key::time_out || exam_key(exam.state, key) != ExamKeyResult::refused) break;
        console.bell();
    }
    console.leave();
}

}  // namespace

bool show_introduction(Console& console, const Exam& exam) {
    ExamIntroductionModel model;
    model.pool_name = message_text(exam.pool_name);
    model.index_name = message_text(exam.index_name);
    model.questions = exam.state.questions.size();
    model.topics = exam.pool_topics;
    model.pass_percent = exam.pass_percent;
    model.pass_count = pass_count(model.questions, exam.pass_percent);
    if (exam.chance) model.chance = pass_chance_text(*exam.chance);
    model.minutes = exam.minutes;
    model.seed = exam.seed;
    const ScreenOf<ExamIntroductionModel> screen(model, draw_exam_introduction);
    console.show(screen);
    console.drain_keyboard();
    const Key key = console.read_key(kAnyKey);
    console.leave();
    return key != Key::end_of_input;
}

void arrange_choices(Exam& exam, std::size_t number, const std::string& pool_text) {
    ExamQuestion& question = exam.state.questions[number];
    if (question.arranged) return;
    const Choices choices = find_choices(pool_text);
    question.arrangement = exam.shuffle ? shuffle_choices(choices, question.shuffle_seed) : pool_order(choices);
    question.arranged = true;
}

char letter_on_screen(const Exam& exam, std::size_t number, char pool_letter) {
    return screen_letter(exam.state.questions[number].arrangement, pool_letter);
}

bool prepare_exam_question(Exam& exam, std::size_t number, QuestionModel& question, std::string& pool_text,
                           std::string& shown_text) {
    const ExamQuestion& asked = exam.state.questions[number];
    const IndexRecord& record = exam.records[asked.record];
    question.id = record_id(record);
    question.exam = true;
    question.number = number + 1;
    question.count = exam.state.questions.size();
    question.flagged = asked.flagged;
    question.time_left = time_left_text(exam);
    local_date_text(exam.clock->now(), question.date);
    const bool whole = read_question_text(record, exam.pool_stream.get(), pool_text);
    if (whole) {
        arrange_choices(exam, number, pool_text);
        shown_text = render_choices(pool_text, find_choices(pool_text), asked.arrangement);
        question.text = shown_text;
    } else {
        question.text = pool_text;
    }
    question.unreadable = !whole;
    question.below.clear();
    return whole;
}

void run_exam(Console& console, Exam& exam) {
    ExamState& state = exam.state;
    state.started = exam.clock->now();
    state.limit_seconds = exam.minutes * 60L;
    QuestionModel question;
    std::string pool_text, shown_text;
    const ScreenOf<QuestionModel> screen(question, draw_question);
    while (state.view != ExamView::over && !end_when_time_is_up(state, exam.clock->now())) {
        if (state.view == ExamView::end_check)
            check_end(console, exam);
        else
            ask_question(console, exam, question, pool_text, shown_text, screen);
    }
    state.ended = exam.clock->now();
    console.leave();
}
