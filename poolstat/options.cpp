#include "poolstat/options.h"

#include <cstring>

#include "cli/decimal.h"
#include "cli/options.h"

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
    bool fits = true;
    const int first = scan_options(argc, argv, [&](int& i) {
        const char* arg = argv[i];
        const char* value = nullptr;
        if (std::strcmp(arg, "--csv") == 0) {
            options.csv = true;
        } else if (is_help_option(arg)) {
            options.help = true;
        } else if (is_version_option(arg)) {
            options.version = true;
        } else if (option_value(argc, argv, i, "--weakest", value)) {
            if (value == nullptr) fits = false;
            else options.weakest_text = value;
        } else {
            fits = false;
        }
    });
    if (!fits) return false;
    if (options.help || options.version) return true;
    const int rest = argc - first;
    if (rest < 1 || rest > 2) return false;
    options.name = argv[first];
    if (rest == 2) options.cutoff_text = argv[first + 1];
    return true;
}

bool parse_weakest(const char* text, std::size_t& count) {
    // Saturates: every index holds at most 32767 questions.
    unsigned long value = 0;
    if (!parse_whole_number(text, 32768, value)) return false;
    count = value;
    return true;
}
