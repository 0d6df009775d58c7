#include "indexer/arguments.h"

#include <cstring>

#include "text/message_text.h"

bool parse_arguments(int argc, char** argv, Arguments& arguments) {
    int names = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-k") == 0 || std::strcmp(arg, "--keep-progress") == 0) {
            arguments.keep_progress = true;
        } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            arguments.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            arguments.version = true;
        } else {
            arguments.name = arg;
            ++names;
        }
    }
    return names == 1 || arguments.help || arguments.version;
}

std::string usage_text(const std::string& program) {
    const std::string self = message_text(program);
    return "Usage:\n\t" + self + " pool.idx\n\t\tpool.idx    - The index file to be created\n" +
           "\t" + self + " --keep-progress pool.idx\n" +
           "\t\t-k, --keep-progress - keep the counters of questions whose ID and answer stay\n";
}

std::string help_text(const std::string& program) {
    return usage_text(program) +
           "\t\t-h, --help          - show this text\n"
           "\t\t--version           - show the program's version\n";
}
