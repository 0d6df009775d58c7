// The command line of indexer: the pool's name, and the option that keeps the progress.
#pragma once

#include <string>

struct Arguments {
    std::string name;            // the one name, as for study: pool, pool.txt or pool.idx
    bool keep_progress = false;  // -k, --keep-progress
    bool help = false;           // -h, --help
    bool version = false;        // --version
};

// Reads argv[1] to argv[argc - 1]: the options in any place, and exactly one other
// argument, the name, whatever it looks like (an argument that is no option is a name,
// even one that starts with a dash). False when there is no name or more than one,
// unless --help or --version was given.
bool parse_arguments(int argc, char** argv, Arguments& arguments);

// The usage text for `program`, as indexer prints it on standard output.
std::string usage_text(const std::string& program);
// The same with the options that only --help shows.
std::string help_text(const std::string& program);
