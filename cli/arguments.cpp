#include "cli/arguments.h"

#include <cstring>
#include <optional>

#include "text/message_text.h"

namespace {

// The option that the word argv[i] names in the table: "--name", "--name=value" (only for
// an option that takes a value) or "-c".
std::optional<std::size_t> option_of(const CommandLineRules& rules, const char* word) {
    const char* equals = std::strncmp(word, "--", 2) == 0 ? std::strchr(word, '=') : nullptr;
    const std::size_t length = equals != nullptr ? static_cast<std::size_t>(equals - word) : std::strlen(word);
    for (std::size_t i = 0; i < rules.options.size(); ++i) {
        const Option& option = rules.options[i];
        if (equals != nullptr && !option.takes_value) continue;
        const bool long_match = std::strlen(option.long_name) == length && std::strncmp(option.long_name, word, length) == 0;
        const bool short_match = length == 2 && option.short_name != 0 && word[1] == option.short_name;
        if (long_match || short_match) return i;
    }
    return std::nullopt;
}

bool is_name_word(const char* word) {
    return word[0] != '-' || word[1] == '\0' || (word[1] >= '0' && word[1] <= '9');
}

std::string with_program(const char* text, const char* program) {
    const std::string shown = message_text(program);
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += shown;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string option_lines(const CommandLineRules& rules, bool help_only) {
    std::string lines;
    for (const Option& option : rules.options)
        if (option.help_only == help_only) lines += option.help;
    return lines;
}

// The value of the option `option` in the word argv[i]: after its '=', or the next word,
// which i then moves to. False, with the reason, when there is none.
bool take_value(const Option& option, int argc, char** argv, int& i, const char*& value, std::string* reason) {
    const char* equals = std::strchr(argv[i], '=');
    value = equals != nullptr ? equals + 1 : i + 1 < argc ? argv[++i] : nullptr;
    if (value != nullptr && (option.value_needed == nullptr || value[0] != '\0')) return true;
    *reason = std::string(option.long_name) + " needs " + (option.value_needed != nullptr ? option.value_needed : "a value");
    return false;
}

}  // namespace

bool invalid_value(int status, const char* what, const std::string& value, Failure* failure, const char* why) {
    return fail(failure, status, std::string("Invalid ") + what + ": " + quoted_name(value) + why + "\n");
}

const char* program_as_started(const CommandLineRules& rules, int argc, char** argv) {
    return argc > 0 && argv[0] != nullptr ? argv[0] : rules.program;
}

std::string usage_text(const CommandLineRules& rules, const char* program) {
    return with_program(rules.usage, program) + option_lines(rules, false) + rules.usage_end;
}

std::string help_text(const CommandLineRules& rules, const char* program) {
    return with_program(rules.usage, program) + option_lines(rules, false) + rules.help_gap +
           option_lines(rules, true) + rules.usage_end;
}

std::string version_text(const CommandLineRules& rules) {
    return std::string(rules.program) + " (pool-study) " + POOL_STUDY_VERSION + "\n";
}

bool wrong_call(const CommandLineRules& rules, int argc, char** argv, const std::string& reason, Failure* failure) {
    const char* program = program_as_started(rules, argc, argv);
    const std::string line = reason.empty() ? "" : message_text(program) + ": " + reason + "\n";
    const std::string usage = usage_text(rules, program);
    if (rules.usage_on_standard_error) return fail(failure, rules.wrong_call_status, line + usage);
    return fail(failure, rules.wrong_call_status, line, usage);
}

bool read_command_line(const CommandLineRules& rules, int argc, char** argv, CommandLine& line, Failure* failure) {
    line.names.clear();
    line.given.assign(rules.options.size(), 0);
    line.values.assign(rules.options.size(), nullptr);
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (options_ended || is_name_word(word)) {
            line.names.push_back(word);
            continue;
        }
        if (std::strcmp(word, "--") == 0) {
            options_ended = true;
            continue;
        }
        const std::optional<std::size_t> at = option_of(rules, word);
        if (!at && rules.unknown_words_are_names) {
            line.names.push_back(word);
            continue;
        }
        if (!at) return wrong_call(rules, argc, argv, "unknown option " + quoted_name(word), failure);
        const Option& option = rules.options[*at];
        const char* value = nullptr;
        std::string reason;
        if (option.takes_value && !take_value(option, argc, argv, i, value, &reason))
            return wrong_call(rules, argc, argv, reason, failure);
        line.given[*at] = 1;
        line.values[*at] = value;
        // --help and --version end every program with status 0.
        if (std::strcmp(option.long_name, "--help") == 0)
            return fail(failure, cli_exit::kDone, "", help_text(rules, program_as_started(rules, argc, argv)));
        if (std::strcmp(option.long_name, "--version") == 0)
            return fail(failure, cli_exit::kDone, "", version_text(rules));
    }
    if (line.names.size() < rules.least_names)
        return wrong_call(rules, argc, argv, rules.missing_names != nullptr ? rules.missing_names : "", failure);
    if (line.names.size() > rules.most_names)
        return wrong_call(rules, argc, argv, rules.extra_names != nullptr ? rules.extra_names : "", failure);
    return true;
}
