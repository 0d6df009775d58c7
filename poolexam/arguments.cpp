#include "poolexam/arguments.h"

#include <cstring>

#include "cli/decimal.h"
#include "cli/options.h"

namespace {

// An option with a value; one given without its value is remembered for the message.
bool take_value(int argc, char** argv, int& i, const char* name, const char*& value, ExamArguments& args) {
    const char* given = nullptr;
    if (!option_value(argc, argv, i, name, given)) return false;
    if (given != nullptr) value = given;
    else if (args.without_value.empty()) args.without_value = name;
    return true;
}

}  // namespace

bool parse_exam_arguments(int argc, char** argv, ExamArguments& args) {
    const int first = scan_options(argc, argv, [&](int& i) {
        const char* arg = argv[i];
        if (is_help_option(arg)) {
            args.help = true;
        } else if (is_version_option(arg)) {
            args.version = true;
        } else if (take_value(argc, argv, i, "--questions", args.questions, args) ||
                   take_value(argc, argv, i, "--pass", args.pass, args) ||
                   take_value(argc, argv, i, "--seed", args.seed, args)) {
            // taken, with its value
        } else if (args.unknown.empty()) {
            args.unknown = arg;
        }
    });
    if (args.help || args.version || !args.unknown.empty() || !args.without_value.empty()) return true;
    if (argc - first != 1) return false;
    args.name = argv[first];
    return true;
}

bool parse_question_count(const char* text, std::size_t& count) {
    unsigned long value = 0;
    // No pool holds more than 32767 questions: a larger count stays larger than any.
    if (!parse_whole_number(text, 32768, value) || value < 1) return false;
    count = value;
    return true;
}

bool parse_pass_percent(const char* text, int& percent) {
    unsigned long value = 0;
    if (!parse_whole_number(text, 101, value) || value < 1 || value > 100) return false;
    percent = static_cast<int>(value);
    return true;
}

bool parse_seed(const char* text, std::uint32_t& seed) {
    unsigned long value = 0;
    if (!parse_whole_number(text, 4294967296ul, value) || value > 4294967295ul) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}
