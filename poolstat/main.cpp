// poolstat: the learner's progress per topic, read from an index file that it never writes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "files/file.h"
#include "history/exam_history.h"
#include "index/file.h"
#include "index/file_names.h"
#include "poolstat/exams.h"
#include "poolstat/options.h"
#include "poolstat/render.h"
#include "poolstat/report.h"

namespace {

// The index's records, read only.
bool load_records(const std::string& index_name, IndexRecords& records, Failure* failure) {
    File index_stream;
    std::string err;
    switch (load_index_file(index_name, IndexAccess::read_only, index_stream, records, &err)) {
        case IndexLoad::loaded: return true;
        case IndexLoad::unusable: return fail(failure, poolstat_exit::kIndexUnusable, err);
        case IndexLoad::no_memory: return fail(failure, poolstat_exit::kNoMemory, err);
    }
    return fail(failure, poolstat_exit::kIndexUnusable, err);
}

// The practice exams follow the table for a reader; a history that cannot be read is
// said so in their place.
std::string exams_section(const std::string& index_name, bool bars) {
    ExamHistory history;
    std::string err;
    if (!read_exam_history(exam_history_name(index_name), history, &err)) return render_unreadable_exams(err);
    return render_exams(history, bars);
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
    if (!load_records(index_name, records, &failure)) return print_failure(failure);

    const Report report = make_report(records, options.cutoff, options.csv ? 0 : options.weakest);
    const bool bars = isatty(STDOUT_FILENO) == 1;
    // The CSV is the table alone.
    const std::string text = options.csv ? render_csv(report)
                                         : render_text(index_name, options.cutoff, report, bars, options.weakest > 0) +
                                               exams_section(index_name, bars);
    // A report that never arrived (a full disk, a closed pipe) is no success.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "Error writing standard output: %s\n", std::strerror(errno));
        return poolstat_exit::kNotWritten;
    }
    return poolstat_exit::kDone;
}
