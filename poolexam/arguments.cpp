#include "poolexam/arguments.h"

#include "cli/decimal.h"
#include "cli/exit_status.h"

namespace {

enum ExamOption { kQuestions, kPass, kMinutes, kNoShuffle, kSeed, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--questions", 0, true, "        --questions N    - N questions (default: one from each topic)\n"},
    {"--pass", 0, true, "        --pass PERCENT   - the pass mark, 1 to 100 (default 74)\n", false, "a value"},
    {"--minutes", 0, true, "        --minutes M      - a time limit of M minutes, 1 to 999 (default: none)\n", false,
     "a value"},
    {"--no-shuffle", 0, false, "        --no-shuffle     - the choices in the pool's order\n"},
    {"--seed", 0, true, "        --seed S         - the draw's seed, 0 to 4294967295 (default: the clock)\n"},
    {"--help", 'h', false, "        -h, --help       - show this text\n"},
    {"--version", 0, false, "        --version        - show the program's version\n"},
};

}  // namespace

const CommandLineRules kExamRules = {
    .program = "poolexam",
    .options = kOptions,
    .usage = "Usage:\n\n   %s [--questions N] [--pass PERCENT] [--minutes M] [--no-shuffle] [--seed S]\n"
             "            pool.idx\n\n"
             "        pool.idx         - path/filename of index file\n",
    .missing_names = "pool.idx is needed",
    .extra_names = "too many arguments",
    .usage_on_standard_error = true,
    .wrong_call_status = poolexam_exit::kWrongCall,
};

bool read_exam_arguments(int argc, char** argv, ExamArguments& args, Failure* failure) {
    CommandLine line;
    if (!read_command_line(kExamRules, argc, argv, line, failure)) return false;
    args.name = line.names[0];
    bool too_many = false;
    if (line.has(kQuestions) && !parse_question_count(line.value(kQuestions), args.questions, &too_many))
        return invalid_value(poolexam_exit::kBadValue, "number of questions", line.value(kQuestions), failure,
                             too_many ? kMoreQuestionsThanAPool : "");
    if (line.has(kPass) && !parse_pass_percent(line.value(kPass), args.pass_percent))
        return invalid_value(poolexam_exit::kBadValue, "pass mark", line.value(kPass), failure);
    if (line.has(kMinutes) && !parse_minutes(line.value(kMinutes), args.minutes))
        return invalid_value(poolexam_exit::kBadValue, "time limit", line.value(kMinutes), failure);
    args.shuffle = !line.has(kNoShuffle);
    if (line.has(kSeed)) {
        std::uint32_t seed = 0;
        if (!parse_seed(line.value(kSeed), seed))
            return invalid_value(poolexam_exit::kBadValue, "seed", line.value(kSeed), failure);
        args.seed = seed;
    }
    return true;
}

bool parse_minutes(const char* text, int& minutes) {
    unsigned long value = 0;
    if (!parse_whole_number(text, kMaxMinutes + 1, value) || value < 1 || value > kMaxMinutes) return false;
    minutes = static_cast<int>(value);
    return true;
}
