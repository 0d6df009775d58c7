#include "study/arguments.h"

#include <cstring>

#include "cli/decimal.h"
#include "cli/options.h"

bool parse_study_arguments(int argc, char** argv, StudyArguments& args) {
    const int first = scan_options(argc, argv, [&](int& i) {
        const char* arg = argv[i];
        const char* prefix = nullptr;
        if (is_help_option(arg)) {
            args.help = true;
        } else if (is_version_option(arg)) {
            args.version = true;
        } else if (option_value(argc, argv, i, "--topic", prefix)) {
            if (prefix == nullptr) args.topic_without_prefix = true;
            else args.topic = prefix;
        } else if (option_value(argc, argv, i, "--seed", args.seed)) {
            if (args.seed == nullptr) args.seed_without_value = true;
        } else if (std::strcmp(arg, "--missed") == 0) {
            args.missed = true;
        } else if (args.unknown.empty()) {
            args.unknown = arg;
        }
    });
    if (args.topic != nullptr && args.topic[0] == '\0') args.topic_without_prefix = true;
    if (args.help || args.version || !args.unknown.empty() || args.topic_without_prefix || args.seed_without_value)
        return true;
    const int rest = argc - first;
    if (rest < 1 || rest > 2) return false;
    args.name = argv[first];
    if (rest == 2) args.cutoff = argv[first + 1];
    return true;
}

bool parse_drill_seed(const char* text, std::uint32_t& seed) {
    unsigned long value = 0;
    if (!parse_whole_number(text, 4294967296ul, value) || value > 4294967295ul) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}
