#include "history/exam_history.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "files/file_error.h"
#include "files/open_file.h"
#include "history/append_line.h"
#include "history/history_lines.h"
#include "index/file_names.h"

std::string exam_history_name(const std::string& index_name) { return beside_index_name(index_name, ".exams"); }

bool open_exam_history_to_append(const std::string& name, Descriptor& file, std::string* err) {
    return static_cast<bool>(open_regular_file(name, O_WRONLY | O_APPEND | O_CREAT, file, err));
}

std::string duration_text(long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string exam_history_line(const ExamRecord& exam) {
    char line[160];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d:%02d  %d of %d right  pass mark %d%%  %s%s",
                  exam.year, exam.month, exam.day, exam.hour, exam.minute, exam.second, exam.correct,
                  exam.questions, exam.pass_percent, exam.passed ? "PASSED" : "FAILED",
                  exam.ended_early ? "  ended early" : "");
    std::string text = line;
    if (exam.seconds >= 0) text += "  time " + duration_text(exam.seconds);
    if (exam.chance_percent >= 0) text += "  chance " + std::to_string(exam.chance_percent) + "%";
    return text + "\n";
}

namespace {

// Takes `field` off the front of `rest` when it is there.
bool take(std::string& rest, const std::string& field) {
    if (rest.compare(0, field.size(), field) != 0) return false;
    rest.erase(0, field.size());
    return true;
}

// "  time M:SS" or "  time H:MM:SS" at the front of `rest`, as duration_text writes it.
bool take_time(std::string& rest, int& seconds) {
    if (!take(rest, "  time ")) return true;
    int a = 0, b = 0, c = 0, used = -1;
    if (std::sscanf(rest.c_str(), "%5d:%2d:%2d%n", &a, &b, &c, &used) == 3 && used > 0) {
        if (a < 1 || b < 0 || b > 59 || c < 0 || c > 59) return false;
        seconds = a * 3600 + b * 60 + c;
    } else if (used = -1; std::sscanf(rest.c_str(), "%2d:%2d%n", &a, &b, &used) == 2 && used > 0) {
        if (a < 0 || a > 59 || b < 0 || b > 59) return false;
        seconds = a * 60 + b;
    } else {
        return false;
    }
    rest.erase(0, static_cast<std::size_t>(used));
    return true;
}

// "  chance N%" at the front of `rest`, N from 0 to 100.
bool take_chance(std::string& rest, int& percent) {
    if (!take(rest, "  chance ")) return true;
    int value = -1, used = -1;
    if (std::sscanf(rest.c_str(), "%3d%%%n", &value, &used) != 1 || used < 0 || value < 0 || value > 100)
        return false;
    percent = value;
    rest.erase(0, static_cast<std::size_t>(used));
    return true;
}

// The fixed front of an exam's line: the date, the time, the right answers of the
// questions, the pass mark and a verdict in capitals, whatever the figures. `used` is
// the count of bytes it takes.
bool scan_front(const std::string& line, ExamRecord& read, char (&verdict)[7], int& used) {
    used = -1;
    // Field widths bound every number, so that a line edited by hand cannot overflow one.
    const int fields = std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d:%2d  %5d of %5d right  pass mark %3d%%  %6[A-Z]%n",
                                   &read.year, &read.month, &read.day, &read.hour, &read.minute, &read.second,
                                   &read.correct, &read.questions, &read.pass_percent, verdict, &used);
    return fields == 10 && used >= 0;
}

// Whether a line that is no exam begins as an exam's line does. Such a line was written
// as an exam and then damaged, or edited by hand.
bool has_exam_front(const std::string& line) {
    ExamRecord read;
    char verdict[7] = {};
    int used = -1;
    return scan_front(line, read, verdict, used);
}

}  // namespace

bool parse_exam_history_line(const std::string& text, ExamRecord& exam) {
    std::string line = text;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ExamRecord read;
    char verdict[7] = {};
    int used = -1;
    if (!scan_front(line, read, verdict, used)) return false;
    const std::string verdict_text = verdict;
    if (verdict_text != "PASSED" && verdict_text != "FAILED") return false;
    read.passed = verdict_text == "PASSED";
    std::string rest = line.substr(static_cast<std::size_t>(used));
    read.ended_early = take(rest, "  ended early");
    if (!take_time(rest, read.seconds) || !take_chance(rest, read.chance_percent) || !rest.empty()) return false;
    if (read.questions < 1 || read.correct < 0 || read.correct > read.questions) return false;
    if (read.pass_percent < 1 || read.pass_percent > 100) return false;
    if (read.month < 1 || read.month > 12 || read.day < 1 || read.day > 31 || read.hour > 23 || read.minute > 59 ||
        read.second > 60 || read.hour < 0 || read.minute < 0 || read.second < 0)
        return false;
    exam = read;
    return true;
}

bool read_exam_history(const std::string& name, bool (*possible)(const ExamRecord&), ExamHistory& history,
                       std::string* err) {
    history = {};
    HistoryLines counts;
    // A last line without its line end counts as it stands.
    const auto take = [&history, possible](std::string_view view) {
        const std::string line(view);
        ExamRecord exam;
        if (!parse_exam_history_line(line, exam)) {
            if (has_exam_front(line)) ++history.impossible;
        } else if (!possible(exam)) {
            ++history.impossible;
        } else {
            history.exams.push_back(exam);
        }
    };
    if (!read_history_lines(name, kMaxExamLineBytes, LastLine::taken, take, counts, err)) return false;
    history.too_long = counts.too_long;
    return true;
}

bool append_exam_history_line(const std::string& name, const std::string& line, std::string* err) {
    Descriptor file;
    if (!open_exam_history_to_append(name, file, err)) return false;
    if (!append_line_synced(file.get(), line, name, err)) return false;
    return close(file.release()) == 0 || file_failure(name, errno, err);
}
