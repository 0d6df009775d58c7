#include "poolstat/options.h"

#include <cstring>

#include "common/decimal.h"

const char* const kUsage =
    "Usage:\n\n"
    "   %s [--csv] [--weakest N] pool.idx [cutoff]\n\n"
    "        pool.idx         - path/filename of index file (read only)\n"
    "        cutoff           - number of consecutive correct answers required\n"
    "                           to close a question (default 5)\n"
    "        --weakest N      - list up to N weakest questions (default 10, 0 for none)\n"
    "        --csv            - the topic table as CSV for a spreadsheet\n"
    "        -h, --help       - this text\n"
    "        --version        - the program's version\n";

bool split_command_line(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            ++i;
            break;
        }
        if (arg[0] != '-' || arg[1] == '\0') break;  // "-" alone is a name
        if (std::strcmp(arg, "--csv") == 0) {
            options.csv = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--weakest") == 0) {
            if (++i == argc) return false;
            options.weakest_text = argv[i];
        } else if (std::strncmp(arg, "--weakest=", 10) == 0) {
            options.weakest_text = arg + 10;
        } else {
            return false;
        }
    }
    if (options.help || options.version) return true;
    const int rest = argc - i;
    if (rest < 1 || rest > 2) return false;
    options.name = argv[i];
    if (rest == 2) options.cutoff_text = argv[i + 1];
    return true;
}

bool parse_weakest(const char* text, std::size_t& count) {
    // Saturates: every index holds at most 32767 questions.
    unsigned long value = 0;
    if (!parse_whole_number(text, 32768, value)) return false;
    count = value;
    return true;
}
