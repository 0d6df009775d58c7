#include "poolstat/exams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/file.h"
#include "files/file_error.h"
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

bool read_exam_history(const std::string& name, ExamHistory& history, std::string* err) {
    history = {};
    const File file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        if (errno == ENOENT) return true;
        *err = file_error_message(name, errno);
        return false;
    }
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
        *err = file_error_message(name, errno);
        return false;
    }
    ExamRecord exam;
    if (!line.empty() && parse_exam_history_line(line, exam)) exams.push_back(exam);
    history.total = exams.size();
    const std::size_t first = exams.size() > kExamsShown ? exams.size() - kExamsShown : 0;
    history.shown.assign(exams.begin() + static_cast<std::ptrdiff_t>(first), exams.end());
    return true;
}

std::string render_unreadable_exams(const std::string& err) {
    const std::string reason = !err.empty() && err.back() == '\n' ? err.substr(0, err.size() - 1) : err;
    return "\nPractice exams: " + printable(reason) + "\n";
}

std::string render_exams(const ExamHistory& history, bool bars) {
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
