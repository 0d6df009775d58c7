#include "poolexam/result.h"

#include "screens/question.h"

ExamResultModel result_model(const Exam& exam, const ExamResult& result, const std::string& problems) {
    ExamResultModel m;
    m.questions = result.questions;
    m.correct = result.correct;
    m.percent = result.percent;
    m.passed = result.passed;
    m.pass_percent = exam.pass_percent;
    m.pass_count = result.pass_count;
    m.ended_early = exam.ended_early;
    m.not_answered = result.not_answered;
    m.problems = problems;
    for (const TopicMisses& t : result.topics) m.topics.push_back(TopicLine{t.topic, t.missed, t.asked});
    m.missed = result.missed.size();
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

void review_missed(Console& console, const Exam& exam, const ExamResult& result) {
    QuestionModel question;
    std::string text;
    const ScreenOf<QuestionModel> screen(question, draw_question);
    for (std::size_t i = 0; i < result.missed.size(); ++i) {
        const ExamQuestion& q = exam.questions[result.missed[i]];
        const IndexRecord& record = exam.records[q.record];
        prepare_exam_question(exam, result.missed[i], question, text);
        if (q.given == 0)
            question.below.print("Not answered.");
        else
            question.below.print("Your answer: %c.", q.given);
        // The stored letter comes from the pool: shown the way pool bytes are shown.
        question.below.print(" The correct answer is ");
        question.below.pool_text(std::string_view(&record.answer_letter, 1));
        question.below.print(".\n\n");
        const bool last = i + 1 == result.missed.size();
        question.below.print("%s", last ? "(Press any key to end the review)"
                                        : "(Press any key for the next missed question, X to end the review)");
        console.show(screen);
        console.drain_keyboard();
        const Key key = console.read_key(kAnyKey);
        if (key == Key::x || key == Key::end_of_input) break;
    }
    console.leave();
}
