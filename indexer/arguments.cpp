#include "indexer/arguments.h"

#include "cli/exit_status.h"

namespace {

enum IndexerOption { kKeepProgress, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--keep-progress", 'k', false,
     "\t\t-k, --keep-progress - keep the counters of questions whose ID and answer stay\n"},
    {"--help", 'h', false, "\t\t-h, --help          - show this text\n", true},
    {"--version", 0, false, "\t\t--version           - show the program's version\n", true},
};

}  // namespace

const CommandLineRules kIndexerRules = {
    .program = "indexer",
    .options = kOptions,
    .usage = "Usage:\n\t%s pool.idx\n\t\tpool.idx    - The index file to be created\n"
             "\t%s --keep-progress pool.idx\n",
    .unknown_words_are_names = true,
    .wrong_call_status = indexer_exit::kWrongCall,
};

bool read_indexer_arguments(int argc, char** argv, Arguments& arguments, Failure* failure) {
    CommandLine line;
    if (!read_command_line(kIndexerRules, argc, argv, line, failure)) return false;
    arguments.name = line.names[0];
    arguments.keep_progress = line.has(kKeepProgress);
    return true;
}
