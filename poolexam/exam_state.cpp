#include "poolexam/exam_state.h"

#include <optional>

namespace {

bool open(const ExamQuestion& question) { return question.given == 0 && !question.unreadable; }

bool any_flagged(const ExamState& exam) {
    for (const ExamQuestion& q : exam.questions)
        if (q.flagged) return true;
    return false;
}

bool all_answered(const ExamState& exam) {
    for (const ExamQuestion& q : exam.questions)
        if (q.given == 0) return false;
    return true;
}

// The next question after `from` that can still be answered, the questions before it
// after the last one, `from` itself last.
std::optional<std::size_t> next_open(const ExamState& exam, std::size_t from) {
    const std::size_t count = exam.questions.size();
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i = (from + step) % count;
        if (open(exam.questions[i])) return i;
    }
    return std::nullopt;
}

void end(ExamState& exam, ExamEnd why) {
    exam.view = ExamView::over;
    exam.end = why;
}

// After an answer (`answered`) or Enter: the next open question; with none left, the end
// when the answer completed an exam with no flag, else the end check.
void go_on(ExamState& exam, bool answered) {
    if (const std::optional<std::size_t> next = next_open(exam, exam.current)) {
        exam.current = *next;
        return;
    }
    if (answered && all_answered(exam) && !any_flagged(exam))
        end(exam, ExamEnd::all_answered);
    else
        exam.view = ExamView::end_check;
}

ExamKeyResult previous(ExamState& exam) {
    if (exam.current == 0) return ExamKeyResult::refused;
    --exam.current;
    return ExamKeyResult::moved;
}

ExamKeyResult next(ExamState& exam) {
    if (exam.current + 1 < exam.questions.size())
        ++exam.current;
    else
        exam.view = ExamView::end_check;
    return ExamKeyResult::moved;
}

ExamKeyResult on_question(ExamState& exam, Key key) {
    ExamQuestion& question = exam.questions[exam.current];
    switch (key) {
        case Key::x: exam.view = ExamView::end_check; return ExamKeyResult::moved;
        case Key::left:
        case Key::p: return previous(exam);
        default: break;
    }
    if (question.unreadable) {
        go_on(exam, false);
        return ExamKeyResult::moved;
    }
    switch (key) {
        case Key::a:
        case Key::b:
        case Key::c:
        case Key::d: {
            const char screen = static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(Key::a)));
            answer_question(exam, pool_letter(question.arrangement, screen));
            return ExamKeyResult::moved;
        }
        case Key::right:
        case Key::n: return next(exam);
        case Key::enter: go_on(exam, false); return ExamKeyResult::moved;
        case Key::f: question.flagged = !question.flagged; return ExamKeyResult::changed;
        default: return ExamKeyResult::refused;
    }
}

}  // namespace

void answer_question(ExamState& exam, char pool_letter) {
    exam.questions[exam.current].given = pool_letter;
    go_on(exam, true);
}

ExamKeyResult exam_key(ExamState& exam, Key key) {
    if (exam.view == ExamView::over || exam.questions.empty()) return ExamKeyResult::refused;
    if (key == Key::end_of_input) {
        end(exam, ExamEnd::keyboard_gone);
        return ExamKeyResult::moved;
    }
    if (exam.view == ExamView::question) return on_question(exam, key);
    switch (key) {
        case Key::y: end(exam, ExamEnd::confirmed); return ExamKeyResult::moved;
        case Key::n: exam.view = ExamView::question; return ExamKeyResult::moved;
        default: return ExamKeyResult::refused;
    }
}

ExamCounts exam_counts(const ExamState& exam) {
    ExamCounts counts;
    for (std::size_t i = 0; i < exam.questions.size(); ++i) {
        const ExamQuestion& q = exam.questions[i];
        (q.given != 0 ? counts.answered : counts.not_answered).push_back(i + 1);
        if (q.flagged) counts.flagged.push_back(i + 1);
    }
    return counts;
}

long seconds_left(const ExamState& exam, std::time_t now) {
    const long left = exam.limit_seconds - seconds_taken(exam, now);
    return left > 0 ? left : 0;
}

long seconds_taken(const ExamState& exam, std::time_t now) {
    return now > exam.started ? static_cast<long>(now - exam.started) : 0;
}

bool end_when_time_is_up(ExamState& exam, std::time_t now) {
    if (exam.limit_seconds <= 0 || exam.view == ExamView::over || seconds_left(exam, now) > 0) return false;
    end(exam, ExamEnd::time_up);
    return true;
}

long time_taken(const ExamState& exam) {
    if (exam.end == ExamEnd::time_up) return exam.limit_seconds;
    return seconds_taken(exam, exam.ended);
}
