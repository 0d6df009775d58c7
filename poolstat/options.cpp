#include "poolstat/options.h"

#include "cli/exit_status.h"

namespace {

enum PoolstatOption { kWeakest, kCsv, kPass, kQuestions, kHistory, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--weakest", 0, true, "        --weakest N      - list up to N weakest questions (default 10, 0 for none)\n"},
    {"--csv", 0, false, "        --csv            - the topic table, or the history's rows, as CSV\n"},
    {"--pass", 0, true, "        --pass PERCENT   - the exam's pass mark for the chance to pass (default 74)\n", false,
     "a value"},
    {"--questions", 0, true, "        --questions N    - the exam's questions (default: one from each topic)\n"},
    {"--history", 0, false, "        --history        - the days with answers and the exams of those days\n"},
    {"--help", 'h', false, "        -h, --help       - this text\n"},
    {"--version", 0, false, "        --version        - the program's version\n"},
};

}  // namespace

const CommandLineRules kPoolstatRules = {
    .program = "poolstat",
    .options = kOptions,
    .usage = "Usage:\n\n"
             "   %s [--csv] [--weakest N] [--pass PERCENT] [--questions N]\n"
             "            pool.idx [cutoff]\n"
             "   %s --history [--csv] pool.idx [cutoff]\n\n"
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
    options.history = line.has(kHistory);
    options.name = line.names[0];
    if (line.has(kWeakest) && !parse_weakest(line.value(kWeakest), options.weakest))
        return invalid_value(poolstat_exit::kBadValue, "number of weakest questions", line.value(kWeakest), failure);
    if (line.has(kPass) && !parse_pass_percent(line.value(kPass), options.pass_percent))
        return invalid_value(poolstat_exit::kBadValue, "pass mark", line.value(kPass), failure);
    bool too_many = false;
    if (line.has(kQuestions) && !parse_question_count(line.value(kQuestions), options.questions, &too_many))
        return invalid_value(poolstat_exit::kBadValue, "number of questions", line.value(kQuestions), failure,
                             too_many ? kMoreQuestionsThanAPool : "");
    if (line.names.size() == 2 && !parse_cutoff(line.names[1], options.cutoff))
        return invalid_value(poolstat_exit::kBadValue, "cutoff point", line.names[1], failure);
    return true;
}

bool parse_weakest(const char* text, std::size_t& count) {
    // Saturates: every index holds at most 32767 questions.
    unsigned long value = 0;
    if (!parse_whole_number(text, 32768, value)) return false;
    count = value;
    return true;
}
