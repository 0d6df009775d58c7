#include "poolconv/arguments.h"

#include "cli/decimal.h"
#include "cli/exit_status.h"
#include "files/same_file.h"
#include "index/file_names.h"
#include "text/message_text.h"

namespace {

enum PoolconvOption { kFrom, kWidth, kFigures, kHelp, kVersion };

constexpr Option kOptions[] = {
    {"--from", 0, true,
     "  --from LAYOUT  the layout of INPUT; without it, INPUT's extension tells\n"
     "                 (.txt, .csv or .json)\n",
     false, "text, csv or json"},
    {"--width", 0, true, "  --width N      wrap lines at N columns, from 10 to 511 (default 79)\n", false,
     "a number from 10 to 511"},
    {"--figures", 0, true,
     "  --figures DIR  copy the figures the questions name from DIR into the folder\n"
     "                 figures beside OUTPUT\n",
     false, "a folder"},
    {"--help", 'h', false, "  -h, --help     show this help\n"},
    {"--version", 0, false, "  --version      show the program's version\n"},
};

bool parse_width(const char* text, std::size_t& width) {
    unsigned long value = 0;
    if (std::string_view(text).size() > 3 || !parse_whole_number(text, kMaxWidth + 1, value)) return false;
    if (value < kMinWidth || value > kMaxWidth) return false;
    width = value;
    return true;
}

}  // namespace

const CommandLineRules kPoolconvRules = {
    .program = "poolconv",
    .options = kOptions,
    .usage = "Usage: %s [--from text|csv|json] [--width N] [--figures DIR] INPUT OUTPUT\n"
             "Converts a question pool from a text, CSV or JSON layout into a pool file for indexer.\n",
    .usage_end = "OUTPUT must end in .txt. Then run: indexer OUTPUT\n",
    .least_names = 2,
    .most_names = 2,
    .missing_names = "INPUT and OUTPUT are needed",
    .extra_names = "too many arguments",
    .usage_on_standard_error = true,
    .wrong_call_status = poolconv_exit::kWrongCall,
};

bool read_poolconv_arguments(int argc, char** argv, Options& options, Failure* failure) {
    CommandLine line;
    if (!read_command_line(kPoolconvRules, argc, argv, line, failure)) return false;
    const auto wrong = [&](const std::string& reason) { return wrong_call(kPoolconvRules, argc, argv, reason, failure); };
    if (line.has(kFrom) && !layout_from_name(line.value(kFrom), options.layout))
        return wrong("--from takes text, csv or json");
    if (line.has(kWidth) && !parse_width(line.value(kWidth), options.width))
        return wrong("--width takes a number from " + std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth));
    if (line.has(kFigures)) options.figures = line.value(kFigures);
    options.input = line.names[0];
    options.output = line.names[1];
    if (!line.has(kFrom) && !layout_from_extension(options.input, options.layout))
        return wrong("cannot tell the layout of " + quoted_name(options.input) +
                     " from its extension; give --from text, csv or json");
    std::string index_name, pool_name;
    make_file_names(options.output, index_name, pool_name);
    if (pool_name != options.output)
        return wrong("OUTPUT " + quoted_name(options.output) + " must end in .txt: indexer reads a pool from " +
                     "that name only");
    if (same_named_file(options.input, options.output)) return wrong("INPUT and OUTPUT are the same file");
    return true;
}
