#include "poolexam/exam.h"

#include "index/writer.h"
#include "poolexam/score.h"
#include "screens/exam.h"
#include "screens/question_text.h"
#include "text/message_text.h"

namespace {

// Counts the answer and saves it; a failed save is reported and waits for a key, and
// the answer stays in memory for the rewrite at the end.
void save_answer(Console& console, Exam& exam, ExamQuestion& question, int key, QuestionModel& shown) {
    question.given = static_cast<char>(key);
    IndexRecord& record = exam.records[question.record];
    count_answer(record, key == static_cast<unsigned char>(record.answer_letter));
    if (write_record_at(exam.index_stream.get(), question.record, record)) return;
    shown.below.error("\a\nCan't update question record!\n\a");
    console.update();
    console.drain_keyboard();
    console.read_key(kAnyKey);
}

}  // namespace

void show_introduction(Console& console, const Exam& exam) {
    ExamIntroductionModel model;
    model.pool_name = message_text(exam.pool_name);
    model.index_name = message_text(exam.index_name);
    model.questions = exam.questions.size();
    model.topics = exam.pool_topics;
    model.pass_percent = exam.pass_percent;
    model.pass_count = pass_count(model.questions, exam.pass_percent);
    model.seed = exam.seed;
    const ScreenOf<ExamIntroductionModel> screen(model, draw_exam_introduction);
    console.show(screen);
    console.drain_keyboard();
    console.read_key(kAnyKey);
    console.leave();
}

bool prepare_exam_question(const Exam& exam, std::size_t number, QuestionModel& question, std::string& text) {
    const IndexRecord& record = exam.records[exam.questions[number].record];
    question.id = record_id(record);
    question.exam = true;
    question.number = number + 1;
    question.count = exam.questions.size();
    local_date_text(exam.clock->now(), question.date);
    const bool whole = read_question_text(record, exam.pool_stream.get(), text);
    question.text = text;
    question.unreadable = !whole;
    question.below.clear();
    return whole;
}

void run_exam(Console& console, Exam& exam) {
    QuestionModel question;
    std::string text;
    const ScreenOf<QuestionModel> screen(question, draw_question);
    std::vector<std::size_t> round;
    for (std::size_t i = 0; i < exam.questions.size(); ++i) round.push_back(i);
    std::vector<std::size_t> later;
    while (!round.empty()) {
        later.clear();
        for (const std::size_t number : round) {
            if (!prepare_exam_question(exam, number, question, text)) {
                // It cannot be answered, and stays not answered.
                question.below.print("Press any key for the next question, X to end the exam: ");
                console.show(screen);
                console.drain_keyboard();
                const Key key = console.read_key(kAnyKey);
                if (key != Key::x && key != Key::end_of_input) continue;
                exam.ended_early = true;
                console.leave();
                return;
            }
            question.below.print("Answer? (X to end the exam): ");
            console.show(screen);
            console.drain_keyboard();
            const Key key = console.read_key(kMultipleChoiceKeys);
            if (key == Key::enter) {
                later.push_back(number);
                continue;
            }
            if (key == Key::x || key == Key::end_of_input) {
                exam.ended_early = true;
                console.leave();
                return;
            }
            save_answer(console, exam, exam.questions[number], key_letter(key), question);
        }
        round.swap(later);
    }
    console.leave();
}
