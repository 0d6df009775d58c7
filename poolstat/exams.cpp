#include "poolstat/exams.h"

#include <algorithm>
#include <cstdio>

#include "history/history_lines.h"
#include "poolstat/render.h"
#include "poolstat/report.h"
#include "progress/exam_shape.h"
#include "text/message_text.h"

namespace {

std::string text_of(const char* format, long a, long b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Whether a line that is no exam begins as an exam's line does: a date, a time, right
// answers of questions, a pass mark and a verdict, whatever the figures. Such a line
// was written as an exam and then damaged, or edited by hand.
bool has_exam_shape(const std::string& line) {
    int number = 0;
    char verdict[7] = {};
    return std::sscanf(line.c_str(), "%9d-%9d-%9d %9d:%9d:%9d %9d of %9d right pass mark %9d%% %6[A-Z]", &number,
                       &number, &number, &number, &number, &number, &number, &number, &number, verdict) == 10;
}

// "N lines of `NAME' skipped: WHY" and a line end; "" for no line.
std::string skipped_lines(const std::string& name, long lines, const std::string& why) {
    if (lines <= 0) return "";
    return text_of(lines == 1 ? "%ld line of " : "%ld lines of ", lines, 0) + "`" + message_text(name) + "' skipped: " +
           why + "\n";
}

std::string longer_than(std::size_t bytes) { return text_of("longer than %ld bytes.", static_cast<long>(bytes), 0); }

void take_line(const std::string& line, ExamHistory& history) {
    ExamRecord exam;
    if (!parse_exam_history_line(line, exam)) {
        if (has_exam_shape(line)) ++history.impossible;
    } else if (!is_possible_exam(exam)) {
        ++history.impossible;
    } else {
        history.exams.push_back(exam);
    }
}

}  // namespace

std::string exam_verdict(const ExamRecord& exam) {
    return std::string(exam.passed ? "PASSED" : "FAILED") + (exam.ended_early ? ", ended early" : "");
}

bool is_possible_exam(const ExamRecord& exam) {
    const auto needed = answers_to_pass(static_cast<std::size_t>(exam.questions), exam.pass_percent);
    return exam.passed == (exam.correct >= 0 && static_cast<std::size_t>(exam.correct) >= needed);
}

bool read_exam_history(const std::string& name, ExamHistory& history, std::string* err) {
    history = {};
    HistoryLines counts;
    // A last line without its line end counts as it stands.
    const auto take = [&history](std::string_view line) { take_line(std::string(line), history); };
    if (!read_history_lines(name, kMaxExamLineBytes, LastLine::taken, take, counts, err)) return false;
    history.too_long = counts.too_long;
    return true;
}

std::string render_unreadable_exams(const std::string& err) {
    const std::string reason = !err.empty() && err.back() == '\n' ? err.substr(0, err.size() - 1) : err;
    return "\nPractice exams: " + printable(reason) + "\n";
}

std::string render_skipped_exams(const std::string& name, const ExamHistory& history) {
    const std::string out =
        skipped_lines(name, history.too_long, longer_than(kMaxExamLineBytes)) +
        skipped_lines(name, history.impossible, "figures no exam can have.");
    return out.empty() ? "" : "\n" + out;
}

std::string render_skipped_answers(const std::string& name, const AnswerLogContents& log) {
    return skipped_lines(name, log.too_long, longer_than(kMaxAnswerLineBytes)) +
           skipped_lines(name, log.malformed, "not an answer's line.");
}

std::string render_exams(std::span<const ExamRecord> exams, std::size_t most, bool bars) {
    if (exams.empty()) return "";
    const std::span<const ExamRecord> shown = exams.last(std::min(most, exams.size()));
    std::string out = "\nPractice exams";
    if (exams.size() > shown.size())
        out += text_of(" (the last %ld of %ld)", static_cast<long>(shown.size()), static_cast<long>(exams.size()));
    out += ":\n";
    std::size_t score_width = 0, verdict_width = 0;
    for (const ExamRecord& exam : shown) {
        score_width = std::max(score_width, text_of("%ld of %ld", exam.correct, exam.questions).size());
        verdict_width = std::max(verdict_width, exam_verdict(exam).size());
    }
    for (const ExamRecord& exam : shown) {
        char row[128];
        std::snprintf(row, sizeof row, "  %04d-%02d-%02d %02d:%02d  %*s  %3d%%  ", exam.year, exam.month, exam.day,
                      exam.hour, exam.minute, static_cast<int>(score_width),
                      text_of("%ld of %ld", exam.correct, exam.questions).c_str(),
                      static_cast<int>(score_percent(exam.correct, exam.questions)));
        std::string verdict = exam_verdict(exam);
        const std::string bar = bars ? closed_bar(exam.correct, exam.questions) : "";
        if (!bar.empty()) verdict.resize(verdict_width, ' ');
        out += row + verdict + (bar.empty() ? "" : "  " + bar) + "\n";
    }
    return out;
}
