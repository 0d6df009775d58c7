// The command line of indexer: the pool's name, and the option that keeps the progress.
#pragma once

#include <string>

#include "cli/arguments.h"
#include "cli/failure.h"

struct Arguments {
    std::string name;            // the one name, as for study: pool, pool.txt or pool.idx
    bool keep_progress = false;  // -k, --keep-progress
};

// indexer's options and usage.
extern const CommandLineRules kIndexerRules;

// Reads argv[1] to argv[argc - 1]: the options in any place, and exactly one other word,
// the name, whatever it looks like (a word that is no option is a name, even one that
// starts with a dash). False, with `*failure` filled, for --help and --version (status
// 0, their text as output) and for no name or more than one (status 1, the usage as
// output).
bool read_indexer_arguments(int argc, char** argv, Arguments& arguments, Failure* failure);
