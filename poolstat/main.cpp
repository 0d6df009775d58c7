// poolstat: the learner's progress per topic and the chance to pass, or the history of
// the days with answers, read from an index file and the files beside it, which it never
// writes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <unistd.h>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "cli/standard_output.h"
#include "console/terminal.h"
#include "files/file.h"
#include "history/answer_log.h"
#include "history/exam_history.h"
#include "index/file.h"
#include "index/file_names.h"
#include "index/no_index_hint.h"
#include "poolstat/chance_report.h"
#include "poolstat/exams.h"
#include "poolstat/history_report.h"
#include "poolstat/options.h"
#include "poolstat/render.h"
#include "poolstat/report.h"
#include "progress/calibration.h"
#include "progress/question_chances.h"

namespace {

// The index's records, read only. An index that is not there at all gets the command
// that builds it after the message.
bool load_records(const std::string& index_name, const std::string& typed_name, IndexRecords& records,
                  Failure* failure) {
    File index_stream;
    std::string err;
    const IndexLoad load = load_index_file(index_name, IndexAccess::read_only, index_stream, records, &err);
    if (load == IndexLoad::unusable) add_no_index_hint(index_name, typed_name, err);
    return index_loaded(load, std::move(err), poolstat_exit::kIndexUnusable, poolstat_exit::kNoMemory, failure);
}

// The exams' history, or its report in the exams' place when it cannot be read.
struct ExamsRead {
    ExamHistory history;
    std::string problem;
};

ExamsRead read_exams(const std::string& index_name) {
    ExamsRead read;
    if (!read_exam_history(exam_history_name(index_name), is_possible_exam, read.history, &read.problem)) read.history = {};
    return read;
}

// The exams section of a reader's report: the last ten, or the history's report, and
// what was skipped.
std::string exams_text(const std::string& index_name, const ExamsRead& exams, std::size_t most, bool bars) {
    if (!exams.problem.empty()) return render_unreadable_exams(exams.problem);
    return render_exams(exams.history.exams, most, bars) +
           render_skipped_exams(exam_history_name(index_name), exams.history);
}

// The chance to pass, from the answer log where it can be read, at the clock's now; what
// was skipped of the log goes to `notes`.
std::string chance_text(const Options& options, const std::string& index_name, const IndexRecords& records,
                        const ExamsRead& exams, std::string& notes) {
    AnswerLogContents log;
    std::string problem;
    const std::string log_name = answer_log_name(index_name);
    const bool log_read = read_answer_log(log_name, log, &problem);
    if (!log_read) log = {};
    notes += render_skipped_answers(log_name, log);
    const std::vector<double> chances = question_chances(records, log.answers, std::time(nullptr));
    ChanceReport report = make_chance_report(records, chances, options.questions, options.pass_percent);
    report.log_name = log_name;
    report.basis = !log_read ? ChanceBasis::unreadable_log : log.answers.empty() ? ChanceBasis::counters : ChanceBasis::log;
    report.log_problem = problem;
    report.calibration = calibrate(past_chances(exams.history.exams));
    return render_chance(report);
}

// poolstat --history: the log is the report's ground, so one that cannot be read ends it.
bool history_text(const Options& options, const std::string& index_name, const IndexRecords& records, bool terminal,
                  std::string& text, std::string& notes, Failure* failure) {
    AnswerLogContents log;
    std::string err;
    if (!read_answer_log(answer_log_name(index_name), log, &err)) return fail(failure, poolstat_exit::kLogUnusable, err);
    notes += render_skipped_answers(answer_log_name(index_name), log);
    const ExamsRead exams = read_exams(index_name);
    const HistoryForm form = options.csv ? HistoryForm::csv : terminal ? HistoryForm::bars : HistoryForm::plain;
    text = history_report(log.answers, records, options.cutoff, exams.history.exams, form);
    if (form == HistoryForm::csv) return true;
    if (!exams.problem.empty()) text += render_unreadable_exams(exams.problem);
    else text += render_skipped_exams(exam_history_name(index_name), exams.history);
    return true;
}

std::string report_text(const Options& options, const std::string& index_name, const IndexRecords& records,
                        bool terminal, std::string& notes) {
    const Report report = make_report(records, options.cutoff, options.csv ? 0 : options.weakest);
    // The CSV is the table alone.
    if (options.csv) return render_csv(report);
    const ExamsRead exams = read_exams(index_name);
    return render_text(index_name, options.cutoff, report, terminal, options.weakest > 0) +
           chance_text(options, index_name, records, exams, notes) + exams_text(index_name, exams, kExamsShown, terminal);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    Failure failure;
    // Every value is checked before the index is opened.
    if (!read_poolstat_options(argc, argv, options, &failure)) return print_failure(failure);
    std::string index_name, pool_name;
    make_file_names(options.name, index_name, pool_name);
    IndexRecords records;
    if (!load_records(index_name, options.name, records, &failure)) return print_failure(failure);

    const bool terminal = terminal_shows(STDOUT_FILENO);
    std::string text, notes;
    if (options.history) {
        if (!history_text(options, index_name, records, terminal, text, notes, &failure)) return print_failure(failure);
    } else {
        text = report_text(options, index_name, records, terminal, notes);
    }
    if (!write_standard_output(text, poolstat_exit::kNotShown, &failure)) return print_failure(failure);
    // After the report: lines of the answer log it was made without.
    std::fputs(notes.c_str(), stderr);
    return poolstat_exit::kDone;
}
