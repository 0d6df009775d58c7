// poolstat: the learner's progress per topic, read from an index file that it never writes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/decimal.h"
#include "index/file_names.h"
#include "index/file.h"
#include "text/message_text.h"
#include "cli/version.h"
#include "history/exam_history.h"
#include "poolstat/exams.h"
#include "poolstat/options.h"
#include "poolstat/render.h"
#include "poolstat/report.h"

int main(int argc, char** argv) {
    Options options;
    const char* program = argc > 0 ? argv[0] : "poolstat";
    const bool fits = split_command_line(argc, argv, options);
    if (fits && options.version) {
        print_version("poolstat");
        return 0;
    }
    if (!fits || options.help) {
        std::printf(kUsage, message_text(program).c_str());
        return options.help ? 0 : 1;
    }

    // Every value is checked before the index is opened.
    std::size_t weakest = kDefaultWeakest;
    if (options.weakest_text && !parse_weakest(options.weakest_text, weakest)) {
        std::fprintf(stderr, "Invalid number of weakest questions: `%s'\n",
                     message_text(options.weakest_text).c_str());
        return 1;
    }
    std::int16_t cutoff = kDefaultCutoff;
    if (options.cutoff_text && !parse_cutoff(options.cutoff_text, cutoff)) {
        std::fprintf(stderr, "Invalid cutoff point: `%s'\n", message_text(options.cutoff_text).c_str());
        return 1;
    }

    std::string index_name, pool_name;
    make_file_names(options.name, index_name, pool_name);
    File index_stream;
    IndexRecords records;
    std::string err;
    if (const int status = load_index(index_name, IndexAccess::read_only, index_stream, records, &err);
        status != 0) {
        std::fputs(err.c_str(), stderr);
        return status;
    }
    index_stream.reset();

    const Report report = make_report(records, cutoff, options.csv ? 0 : weakest);
    const bool bars = isatty(STDOUT_FILENO) == 1;
    // The practice exams follow the table for a reader; the CSV is the table alone.
    const std::string text =
        options.csv ? render_csv(report)
                    : render_text(index_name, cutoff, report, bars, weakest > 0) +
                          render_exams(read_exam_history(exam_history_name(index_name)), bars);
    // A report that never arrived (a full disk, a closed pipe) is no success.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "Error writing standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
