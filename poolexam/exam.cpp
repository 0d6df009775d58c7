#include "poolexam/exam.h"

#include <optional>

#include "figures/find.h"
#include "history/exam_history.h"
#include "poolexam/score.h"
#include "progress/chance.h"
#include "screens/exam.h"
#include "screens/figure_view.h"
#include "text/message_text.h"

namespace {

// How often a wait for a key looks at the clock of a time limit.
constexpr int kTickMs = 200;

// A question whose text could not be read takes any key, and Left and Right as one key.
constexpr KeyTable kUnreadableQuestionKeys = key_table({Key::left, Key::right}, true);
// A question that names a figure takes V too.
constexpr KeyTable kExamFigureQuestionKeys = key_table(
    {Key::a, Key::b, Key::c, Key::d, Key::enter, Key::x, Key::left, Key::right, Key::p, Key::n, Key::f, Key::v});

// The time left as the screens show it, or empty without a limit.
std::string time_left_text(const Exam& exam) {
    if (exam.state.limit_seconds <= 0) return "";
    return duration_text(seconds_left(exam.state, exam.clock->now()));
}

// Ends the exam when its limit has run out by the clock; true when it is over.
bool time_is_up(Exam& exam) { return end_when_time_is_up(exam.state, exam.clock->now()); }

// Waits for a key that `keys` takes. With a time limit, `time_left` (of the model on the
// console) follows the clock and the screen is drawn again when it changes; when the
// limit runs out the exam is over and Key::time_out comes back, whatever was typed.
Key wait_for_key(Console& console, Exam& exam, const KeyTable& keys, std::string& time_left) {
    if (exam.state.limit_seconds <= 0) return console.read_key(keys);
    for (;;) {
        const Key key = console.read_key(keys, kTickMs);
        if (time_is_up(exam)) return Key::time_out;
        if (key != Key::time_out) return key;
        const std::string now = time_left_text(exam);
        if (now == time_left) continue;
        time_left = now;
        console.redraw();
    }
}

// Shows the figure `name`; true when the exam goes on (a key came back from it).
bool show_figure(Console& console, Exam& exam, const std::string& name) {
    const Key key = exam.state.limit_seconds <= 0
                        ? view_figure(console, exam.pool_name, name)
                        : view_figure(console, exam.pool_name, name, [&exam] { return time_is_up(exam); }, kTickMs);
    if (key == Key::time_out) return false;
    if (key != Key::end_of_input) return true;
    end_exam(exam.state, ExamEnd::keyboard_gone);
    return false;
}

// The prompt under a question that can be answered.
void write_prompt(const Exam& exam, std::size_t number, const ShownChoices& shown, bool figure,
                  QuestionModel& question) {
    const ExamQuestion& asked = exam.state.questions[number];
    if (asked.given != 0) question.below.print("Your answer: %c\n\n", shown_letter(shown, asked.given));
    if (figure)
        question.below.print("Answer? (%s, X to end the exam): ", kViewFigureWords);
    else
        question.below.print("Answer? (X to end the exam): ");
}

// Shows the current question and acts on keys until the exam leaves it.
void ask_question(Console& console, Exam& exam, QuestionModel& question, std::string& pool_text,
                  ShownChoices& shown, const Screen& screen) {
    ExamState& state = exam.state;
    const std::size_t number = state.current;
    ExamQuestion& asked = state.questions[number];
    const QuestionRead read = prepare_exam_question(exam, number, question, pool_text, shown);
    if (read == QuestionRead::changed) {
        // Neither shown nor graded: these bytes are not the question the index knows.
        end_exam(state, ExamEnd::pool_changed);
        return;
    }
    asked.unreadable = read == QuestionRead::unreadable;
    const std::optional<std::string> figure = asked.unreadable ? std::nullopt : figure_name(pool_text);
    if (asked.unreadable) {
        // It cannot be answered, and stays not answered.
        question.below.print("Press any key for the next question, X to end the exam: ");
    } else {
        write_prompt(exam, number, shown, figure.has_value(), question);
    }
    console.show(screen);
    console.drain_keyboard();
    const KeyTable& keys =
        asked.unreadable ? kUnreadableQuestionKeys : figure ? kExamFigureQuestionKeys : kExamQuestionKeys;
    for (;;) {
        const Key key = wait_for_key(console, exam, keys, question.time_left);
        if (key == Key::time_out) return;
        if (key == Key::v && figure) {
            // The figure, then the question again as it was, still to be answered.
            if (!show_figure(console, exam, *figure)) return;
            question.time_left = time_left_text(exam);
            console.show(screen);
            continue;
        }
        state.now = exam.clock->now();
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

void show_exam_choices(Exam& exam, std::size_t number, const std::string& pool_text, ShownChoices& shown) {
    ExamQuestion& question = exam.state.questions[number];
    if (question.arranged) {
        show_choices_in(pool_text, question.arrangement, shown);
        return;
    }
    if (exam.shuffle)
        shuffle_shown_choices(pool_text, question.shuffle_seed, shown);
    else
        show_choices_in(pool_text, Arrangement{}, shown);
    question.arrangement = shown.arrangement;
    question.arranged = true;
}

QuestionRead prepare_exam_question(Exam& exam, std::size_t number, QuestionModel& question, std::string& pool_text,
                                   ShownChoices& shown) {
    const ExamQuestion& asked = exam.state.questions[number];
    const IndexRecord& record = exam.records[asked.record];
    question.id = record_id(record);
    question.exam = true;
    question.number = number + 1;
    question.count = exam.state.questions.size();
    question.flagged = asked.flagged;
    question.time_left = time_left_text(exam);
    local_date_text(exam.clock->now(), question.date);
    const QuestionRead read =
        read_checked_question_text(record, exam.text_hashes[asked.record], exam.pool_stream.get(), pool_text);
    question.below.clear();
    question.unreadable = read != QuestionRead::whole;
    if (read != QuestionRead::whole) {
        question.text = read == QuestionRead::unreadable ? std::string_view(pool_text) : std::string_view();
        return read;
    }
    show_exam_choices(exam, number, pool_text, shown);
    question.text = shown.text;
    return read;
}

void run_exam(Console& console, Exam& exam) {
    ExamState& state = exam.state;
    state.started = exam.clock->now();
    state.limit_seconds = exam.minutes * 60L;
    QuestionModel question;
    std::string pool_text;
    ShownChoices shown;
    const ScreenOf<QuestionModel> screen(question, draw_question);
    while (state.view != ExamView::over && !time_is_up(exam)) {
        if (state.view == ExamView::end_check)
            check_end(console, exam);
        else
            ask_question(console, exam, question, pool_text, shown, screen);
    }
    state.ended = exam.clock->now();
    console.leave();
}
