#include "poolexam/result.h"

#include "history/exam_history.h"
#include "screens/question.h"

ExamResultModel result_model(const Exam& exam, const ExamResult& result, const std::string& problems) {
    ExamResultModel m;
    m.questions = result.questions;
    m.correct = result.correct;
    m.percent = result.percent;
    m.passed = result.passed;
    m.pass_percent = exam.pass_percent;
    m.pass_count = result.pass_count;
    m.ended_early = result.not_answered > 0;
    m.time_up = exam.state.end == ExamEnd::time_up;
    m.not_answered = result.not_answered;
    m.time_taken = duration_text(time_taken(exam.state));
    m.problems = problems;
    for (const TopicMisses& t : result.topics) m.topics.push_back(TopicLine{t.topic, t.missed, t.asked});
    m.missed = result.missed.size();
    m.reviewable = exam.state.end != ExamEnd::pool_changed;
    return m;
}

bool show_result(Console& console, const Exam& exam, const ExamResult& result, const std::string& problems) {
    const ExamResultModel model = result_model(exam, result, problems);
    const ScreenOf<ExamResultModel> screen(model, draw_exam_result);
    console.show(screen);
    console.drain_keyboard();
    const Key key = console.read_key(kAnyKey);
    console.leave();
    return !result.missed.empty() && key != Key::x && key != Key::end_of_input;
}

namespace {

// "B. <its words>" for the choice on the screen at `letter`, or "B" alone.
void write_choice(const ShownChoices& shown, char letter, Transcript& below) {
    // A letter comes from the pool's bytes (the index's answer letter): shown as they are.
    below.pool_text(std::string_view(&letter, 1));
    if (const std::optional<std::string> words = shown_choice_text(shown, letter)) {
        below.print(". ");
        below.pool_text(*words);
    }
    below.print("\n");
}

}  // namespace

void write_review_answers(const Exam& exam, std::size_t number, const ShownChoices& shown, Transcript& below) {
    const ExamQuestion& q = exam.state.questions[number];
    const IndexRecord& record = exam.records[q.record];
    if (q.given == 0) {
        below.print("Not answered.\n");
    } else {
        below.print("Your answer: ");
        write_choice(shown, shown_letter(shown, q.given), below);
    }
    below.print("The correct answer: ");
    write_choice(shown, shown_letter(shown, record.answer_letter), below);
    below.print("\n");
}

bool review_missed(Console& console, Exam& exam, const ExamResult& result) {
    QuestionModel question;
    std::string pool_text;
    ShownChoices shown;
    const ScreenOf<QuestionModel> screen(question, draw_question);
    for (std::size_t i = 0; i < result.missed.size(); ++i) {
        const std::size_t number = result.missed[i];
        const QuestionRead read = prepare_exam_question(exam, number, question, pool_text, shown);
        if (read == QuestionRead::changed) {
            console.leave();
            return false;
        }
        question.time_left.clear();
        question.flagged = false;
        if (read == QuestionRead::whole) write_review_answers(exam, number, shown, question.below);
        const bool last = i + 1 == result.missed.size();
        question.below.print("%s", last ? "Press any key to end" : "Press any key for the next missed question, X to end");
        console.show(screen);
        console.drain_keyboard();
        const Key key = console.read_key(kAnyKey);
        if (key == Key::x || key == Key::end_of_input) break;
    }
    console.leave();
    return true;
}
