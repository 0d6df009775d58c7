#include "poolconv/arguments.h"

#include "cli/decimal.h"
#include "index/file_names.h"
#include "text/message_text.h"

const char* const kUsage =
    "Usage: %s [--from text|csv|json] [--width N] INPUT OUTPUT\n"
    "Converts a question pool from a text, CSV or JSON layout into a pool file for indexer.\n"
    "  --from LAYOUT  the layout of INPUT; without it, INPUT's extension tells\n"
    "                 (.txt, .csv or .json)\n"
    "  --width N      wrap lines at N columns, from 10 to 511 (default 79)\n"
    "  -h, --help     show this help\n"
    "  --version      show the program's version\n"
    "OUTPUT must end in .txt. Then run: indexer OUTPUT\n";

namespace {

bool parse_width(const std::string& text, std::size_t& width) {
    unsigned long value = 0;
    if (text.size() > 3 || !parse_whole_number(text.c_str(), kMaxWidth + 1, value)) return false;
    if (value < kMinWidth || value > kMaxWidth) return false;
    width = value;
    return true;
}

// An option's value: after '=' in the same argument, or the next argument.
bool option_value(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                  std::string& value) {
    const std::string& arg = args[i];
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

}  // namespace

Call parse_arguments(const std::vector<std::string>& args, Options& options, std::string& error) {
    std::vector<std::string> files;
    bool from_given = false;
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "-h" || arg == "--help") {
            return Call::Help;
        } else if (arg == "--version") {
            return Call::Version;
        } else if (arg == "--from" || arg.rfind("--from=", 0) == 0) {
            if (!option_value(args, i, "--from", value) || !layout_from_name(value, options.layout)) {
                error = "--from takes text, csv or json";
                return Call::Wrong;
            }
            from_given = true;
        } else if (arg == "--width" || arg.rfind("--width=", 0) == 0) {
            if (!option_value(args, i, "--width", value) || !parse_width(value, options.width)) {
                error = "--width takes a number from " + std::to_string(kMinWidth) + " to " +
                        std::to_string(kMaxWidth);
                return Call::Wrong;
            }
        } else {
            error = "unknown option `" + message_text(arg) + "'";
            return Call::Wrong;
        }
    }
    if (files.size() != 2) {
        error = files.size() < 2 ? "INPUT and OUTPUT are needed" : "too many arguments";
        return Call::Wrong;
    }
    options.input = files[0];
    options.output = files[1];
    if (!from_given && !layout_from_extension(options.input, options.layout)) {
        error = "cannot tell the layout of `" + message_text(options.input) +
                "' from its extension; give --from text, csv or json";
        return Call::Wrong;
    }
    std::string index_name, pool_name;
    make_file_names(options.output, index_name, pool_name);
    if (pool_name != options.output) {
        error = "OUTPUT `" + message_text(options.output) + "' must end in .txt: indexer reads a pool from " +
                "that name only";
        return Call::Wrong;
    }
    return Call::Run;
}
