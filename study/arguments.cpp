#include "study/arguments.h"

#include "cli/exit_status.h"

namespace {

enum StudyOption { kTopic, kMissed, kSeed, kShuffle, kSpaced, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--topic", 0, true, "        --topic PREFIX   - drill only the questions whose ID starts with PREFIX\n", true,
     "the start of a question ID"},
    {"--missed", 0, false, "        --missed         - drill only the questions whose last answer was wrong\n", true},
    {"--seed", 0, true, "        --seed S         - repeat a drill's order: the seed, 0 to 4294967295\n", true},
    {"--shuffle", 0, false, "        --shuffle        - show the choices of each question in a new order\n", true},
    {"--spaced", 0, false, "        --spaced         - ask first what you have most likely forgotten\n", true},
    {"--help", 'h', false, "        -h, --help       - show this text\n", true},
    {"--version", 0, false, "        --version        - show the program's version\n", true},
};

}  // namespace

const CommandLineRules kStudyRules = {
    .program = "study",
    .options = kOptions,
    .usage = "Usage:\n\n   %s pool.idx [cutoff]\n\n"
             "        pool.idx         - path/filename of index file\n"
             "        cutoff           - number of consecutive correct answers required\n"
             "                           to close a question\n",
    .help_gap = "\n",
    .most_names = 2,
    .wrong_call_status = study_exit::kWrongCall,
};

bool read_study_arguments(int argc, char** argv, StudyArguments& args, Failure* failure) {
    CommandLine line;
    if (!read_command_line(kStudyRules, argc, argv, line, failure)) return false;
    args.name = line.names[0];
    if (line.names.size() == 2 && !parse_cutoff(line.names[1], args.cutoff))
        return invalid_value(study_exit::kBadValue, "cutoff point", line.names[1], failure);
    args.set.by_topic = line.has(kTopic);
    if (args.set.by_topic) args.set.prefix = line.value(kTopic);
    args.set.missed = line.has(kMissed);
    args.shuffle = line.has(kShuffle);
    args.spaced = line.has(kSpaced);
    if (line.has(kSeed)) {
        std::uint32_t seed = 0;
        if (!parse_seed(line.value(kSeed), seed))
            return invalid_value(study_exit::kBadValue, "seed", line.value(kSeed), failure);
        args.seed = seed;
    }
    return true;
}
