// The command line of poolconv: INPUT, OUTPUT and the options, in any order.
#pragma once

#include <cstddef>
#include <string>

#include "cli/arguments.h"
#include "cli/failure.h"
#include "poolconv/convert.h"
#include "poolconv/pool_writer.h"

inline constexpr std::size_t kMinWidth = 10;
inline constexpr std::size_t kMaxWidth = kMaxLineBytes;

struct Options {
    Layout layout = Layout::Text;
    std::size_t width = kDefaultWidth;
    std::string input, output;
    std::string figures;  // --figures: the folder to copy the questions' figures from; empty for none
};

// poolconv's options and usage.
extern const CommandLineRules kPoolconvRules;

// Reads argv[1] to argv[argc - 1] into `options`. False, with `*failure` filled: --help
// and --version (status 0, their text as output), or a wrong call (status 2, the reason
// and the usage on standard error): a value of --from or --width it does not take, no
// folder after --figures, an
// INPUT whose extension tells no layout without --from, an OUTPUT that does not end in
// .txt, or INPUT and OUTPUT that are the same file.
bool read_poolconv_arguments(int argc, char** argv, Options& options, Failure* failure);
