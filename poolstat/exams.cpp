#include "poolstat/exams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/file.h"
#include "index/file.h"
#include "poolstat/render.h"
#include "poolstat/report.h"

namespace {

std::string text_of(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string verdict_of(const ExamRecord& exam) {
    return std::string(exam.passed ? "PASSED" : "FAILED") + (exam.ended_early ? ", ended early" : "");
}

}  // namespace

ExamHistory read_exam_history(const std::string& name) {
    ExamHistory history;
    const File file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        if (errno != ENOENT) {
            history.exists = true;
            history.error = file_error_message(name, errno);
        }
        return history;
    }
    history.exists = true;
    std::vector<ExamRecord> exams;
    std::string line;
    for (int c; (c = std::fgetc(file.get())) != EOF;) {
        line += static_cast<char>(c);
        if (c != '\n') continue;
        ExamRecord exam;
        if (parse_exam_history_line(line, exam)) exams.push_back(exam);
        line.clear();
    }
    if (std::ferror(file.get())) {
        history.error = file_error_message(name, errno);
        return history;
    }
    ExamRecord exam;
    if (!line.empty() && parse_exam_history_line(line, exam)) exams.push_back(exam);
    history.total = exams.size();
    const std::size_t first = exams.size() > kExamsShown ? exams.size() - kExamsShown : 0;
    history.shown.assign(exams.begin() + static_cast<std::ptrdiff_t>(first), exams.end());
    return history;
}

std::string render_exams(const ExamHistory& history, bool bars) {
    if (!history.error.empty()) return "\nPractice exams: " + printable(history.error.substr(0, history.error.size() - 1)) + "\n";
    if (history.shown.empty()) return "";
    std::string out = "\nPractice exams";
    if (history.total > history.shown.size())
        out += text_of(" (the last %d of %d)", static_cast<int>(history.shown.size()), static_cast<int>(history.total));
    out += ":\n";
    std::size_t score_width = 0, verdict_width = 0;
    for (const ExamRecord& exam : history.shown) {
        score_width = std::max(score_width, text_of("%d of %d", exam.correct, exam.questions).size());
        verdict_width = std::max(verdict_width, verdict_of(exam).size());
    }
    for (const ExamRecord& exam : history.shown) {
        char row[128];
        std::snprintf(row, sizeof row, "  %04d-%02d-%02d %02d:%02d  %*s  %3d%%  ", exam.year, exam.month, exam.day,
                      exam.hour, exam.minute, static_cast<int>(score_width),
                      text_of("%d of %d", exam.correct, exam.questions).c_str(),
                      static_cast<int>(score_percent(exam.correct, exam.questions)));
        std::string verdict = verdict_of(exam);
        const std::string bar = bars ? closed_bar(exam.correct, exam.questions) : "";
        if (!bar.empty()) verdict.resize(verdict_width, ' ');
        out += row + verdict + (bar.empty() ? "" : "  " + bar) + "\n";
    }
    return out;
}
