#include "poolexam/arguments.h"

#include <cstring>

#include "common/decimal.h"

namespace {

// An option with a value: "--name VALUE" or "--name=VALUE". Returns whether `argv[i]`
// is the option; `i` moves past a value given as the next word.
bool take_value(int argc, char** argv, int& i, const char* name, const char*& value, ExamArguments& args) {
    const char* arg = argv[i];
    const std::size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) return false;
    if (arg[length] == '=') {
        value = arg + length + 1;
        return true;
    }
    if (arg[length] != '\0') return false;
    if (i + 1 < argc) {
        value = argv[++i];
    } else if (args.without_value.empty()) {
        args.without_value = name;
    }
    return true;
}

}  // namespace

bool parse_exam_arguments(int argc, char** argv, ExamArguments& args) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            ++i;
            break;
        }
        if (arg[0] != '-' || arg[1] == '\0') break;  // "-" alone is a name
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            args.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            args.version = true;
        } else if (take_value(argc, argv, i, "--questions", args.questions, args) ||
                   take_value(argc, argv, i, "--pass", args.pass, args) ||
                   take_value(argc, argv, i, "--seed", args.seed, args)) {
            continue;
        } else if (args.unknown.empty()) {
            args.unknown = arg;
        }
    }
    if (args.help || args.version || !args.unknown.empty() || !args.without_value.empty()) return true;
    if (argc - i != 1) return false;
    args.name = argv[i];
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
