#include "poolstat/exams.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/file.h"
#include "files/file_error.h"
#include "files/open_file.h"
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
    File file;
    std::string why;
    if (!open_positionable_file(name, false, file, &why)) {
        if (errno == ENOENT) return true;
        *err = why;
        return false;
    }
    std::string line;
    bool over = false;  // the bytes since the last line end are more than the bound
    for (int c; (c = std::fgetc(file.get())) != EOF;) {
        if (c == '\n') {
            if (over) ++history.too_long;
            else take_line(line, history);
            line.clear();
            over = false;
        } else if (!over && line.size() < kMaxExamLineBytes) {
            line += static_cast<char>(c);
        } else {
            over = true;
            line.clear();
        }
    }
    if (std::ferror(file.get())) {
        *err = file_error_message(name, errno);
        return false;
    }
    // A last line without its line end counts as it stands.
    if (over) ++history.too_long;
    else if (!line.empty()) take_line(line, history);
    return true;
}

std::string render_unreadable_exams(const std::string& err) {
    const std::string reason = !err.empty() && err.back() == '\n' ? err.substr(0, err.size() - 1) : err;
    return "\nPractice exams: " + printable(reason) + "\n";
}

std::string render_skipped_exams(const std::string& name, const ExamHistory& history) {
    std::string out;
    const std::string file = "`" + message_text(name) + "'";
    const auto note = [&](long lines, const char* why) {
        if (lines > 0)
            out += text_of(lines == 1 ? "%ld line of " : "%ld lines of ", lines, 0) + file + " skipped: " + why + "\n";
    };
    note(history.too_long, text_of("longer than %ld bytes.", static_cast<long>(kMaxExamLineBytes), 0).c_str());
    note(history.impossible, "figures no exam can have.");
    return out.empty() ? "" : "\n" + out;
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
