#include "poolstat/options.h"

#include "cli/exit_status.h"
#include "text/message_text.h"

namespace {

enum PoolstatOption { kWeakest, kCsv, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--weakest", 0, true, "        --weakest N      - list up to N weakest questions (default 10, 0 for none)\n"},
    {"--csv", 0, false, "        --csv            - the topic table as CSV for a spreadsheet\n"},
    {"--help", 'h', false, "        -h, --help       - this text\n"},
    {"--version", 0, false, "        --version        - the program's version\n"},
};

}  // namespace

const CommandLineRules kPoolstatRules = {
    .program = "poolstat",
    .options = kOptions,
    .usage = "Usage:\n\n"
             "   %s [--csv] [--weakest N] pool.idx [cutoff]\n\n"
             "        pool.idx         - path/filename of index file (read only)\n"
             "        cutoff           - number of consecutive correct answers required\n"
             "                           to close a question (default 5)\n",
    .most_names = 2,
    .missing_names = "pool.idx is needed",
    .extra_names = "too many arguments",
    .usage_on_standard_error = true,
    .wrong_call_status = poolstat_exit::kWrongCall,
};

bool read_poolstat_options(int argc, char** argv, Options& options, Failure* failure) {
    CommandLine line;
    if (!read_command_line(kPoolstatRules, argc, argv, line, failure)) return false;
    options.csv = line.has(kCsv);
    options.name = line.names[0];
    if (line.has(kWeakest) && !parse_weakest(line.value(kWeakest), options.weakest))
        return fail(failure, poolstat_exit::kBadValue,
                    "Invalid number of weakest questions: `" + message_text(line.value(kWeakest)) + "'\n");
    if (line.names.size() == 2 && !parse_cutoff(line.names[1], options.cutoff))
        return fail(failure, poolstat_exit::kBadValue, "Invalid cutoff point: `" + message_text(line.names[1]) + "'\n");
    return true;
}

bool parse_weakest(const char* text, std::size_t& count) {
    // Saturates: every index holds at most 32767 questions.
    unsigned long value = 0;
    if (!parse_whole_number(text, 32768, value)) return false;
    count = value;
    return true;
}
