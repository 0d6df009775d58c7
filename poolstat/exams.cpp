#include "poolstat/exams.h"

#include <algorithm>
#include <cstdio>

#include "poolstat/render.h"
#include "poolstat/report.h"
#include "progress/exam_shape.h"
#include "text/append_format.h"
#include "text/message_text.h"

namespace {

// "N lines of `NAME' skipped: WHY" and a line end; "" for no line.
std::string skipped_lines(const std::string& name, long lines, const std::string& why) {
    if (lines <= 0) return "";
    return formatted(lines == 1 ? "%ld line of " : "%ld lines of ", lines) + "`" + message_text(name) + "' skipped: " +
           why + "\n";
}

std::string longer_than(std::size_t bytes) { return formatted("longer than %zu bytes.", bytes); }

}  // namespace

std::string exam_verdict(const ExamRecord& exam) {
    return std::string(exam.passed ? "PASSED" : "FAILED") + (exam.ended_early ? ", ended early" : "");
}

bool is_possible_exam(const ExamRecord& exam) {
    const auto needed = answers_to_pass(static_cast<std::size_t>(exam.questions), exam.pass_percent);
    return exam.passed == (exam.correct >= 0 && static_cast<std::size_t>(exam.correct) >= needed);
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
        out += formatted(" (the last %zu of %zu)", shown.size(), exams.size());
    out += ":\n";
    std::size_t score_width = 0, verdict_width = 0;
    for (const ExamRecord& exam : shown) {
        score_width = std::max(score_width, formatted("%d of %d", exam.correct, exam.questions).size());
        verdict_width = std::max(verdict_width, exam_verdict(exam).size());
    }
    for (const ExamRecord& exam : shown) {
        char row[128];
        std::snprintf(row, sizeof row, "  %04d-%02d-%02d %02d:%02d  %*s  %3d%%  ", exam.year, exam.month, exam.day,
                      exam.hour, exam.minute, static_cast<int>(score_width),
                      formatted("%d of %d", exam.correct, exam.questions).c_str(),
                      static_cast<int>(score_percent(exam.correct, exam.questions)));
        std::string verdict = exam_verdict(exam);
        const std::string bar = bars ? closed_bar(exam.correct, exam.questions) : "";
        if (!bar.empty()) verdict.resize(verdict_width, ' ');
        out += row + verdict + (bar.empty() ? "" : "  " + bar) + "\n";
    }
    return out;
}
