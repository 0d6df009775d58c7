// poolconv: brings a question pool written as plain text, CSV or JSON into the pool format.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "cli/standard_output.h"
#include "console/terminal.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/new_file_guard.h"
#include "files/open_file.h"
#include "files/replace_file.h"
#include "files/same_file.h"
#include "index/file.h"
#include "index/file_names.h"
#include "poolconv/arguments.h"
#include "poolconv/convert.h"
#include "poolconv/figures.h"
#include "text/message_text.h"
#include "text/shell_word.h"

namespace {

bool read_whole_file(const std::string& path, std::string& bytes, std::string* err) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return file_failure(path, errno, err);
    // Room for the whole file at once: grown piece by piece, the string would take up to
    // three times the file while it moves.
    struct stat st;
    if (fstat(fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
    return !std::ferror(file.get()) || file_failure(path, errno, err);
}

// The problems found in `input`, a line each. A message quotes bytes of the input (an
// ID, a line): shown the way file names are, so that none of them reaches the terminal
// as a control.
std::string problems_text(const std::string& input, const std::vector<Problem>& problems) {
    const std::string name = message_text(input);
    std::string text;
    for (const Problem& p : problems) {
        text += name + ":";
        if (p.line > 0) text += std::to_string(p.line) + ":";
        text += " " + message_text(p.what) + "\n";
    }
    return text;
}

// The index `index_name`, when there is one: opened and locked, so that no drill starts on
// it while its pool is replaced. False, with the message, when a drill (or indexer) holds
// it. Anything there that is no regular file is no index, and is left alone.
bool hold_index(const std::string& index_name, File& index, std::string* err) {
    if (!open_regular_stream(index_name, O_RDONLY, index, nullptr)) return true;
    // Only a program that holds the index stops the conversion: a file system that cannot
    // lock lets it go on unlocked.
    return lock_index(fileno(index.get()), index_name, err) != IndexLock::in_use;
}

// The indexes of the pool about to be replaced, held for as long as they live: the one
// beside OUTPUT, and through a symbolic link the one beside the file it leads to, which
// a drill on that file holds. `next_name` is the pool's name whose index indexer brings up
// to date (OUTPUT, unless only the file the link leads to has one), `index_name` that
// index's, and `indexed` whether there is one.
struct HeldIndexes {
    File beside_output, beside_target;
    std::string next_name, index_name;
    bool indexed = false;
};

bool hold_indexes(const std::string& output, const std::string& target, HeldIndexes& held, std::string* err) {
    std::string output_index, target_index, pool_name;
    make_file_names(output, output_index, pool_name);
    make_file_names(target, target_index, pool_name);
    if (!hold_index(output_index, held.beside_output, err)) return false;
    File other;
    if (target_index != output_index && !hold_index(target_index, other, err)) {
        // The same file under two names: this program holds it already.
        if (!held.beside_output || !other || !same_open_file(fileno(held.beside_output.get()), fileno(other.get())))
            return false;
        err->clear();
    }
    held.beside_target = std::move(other);
    const bool output_indexed = held.beside_output != nullptr;
    held.indexed = output_indexed || held.beside_target != nullptr;
    held.next_name = output_indexed || !held.indexed ? output : target;
    held.index_name = output_indexed || !held.indexed ? output_index : target_index;
    return true;
}

// Reads and converts INPUT; the warnings go to `*warnings` whatever happens.
bool convert_file(const Options& options, Conversion& conversion, std::string* warnings, Failure* failure) {
    std::string input, err;
    if (!read_whole_file(options.input, input, &err)) return fail(failure, poolconv_exit::kFailed, err);
    const bool converted = convert_pool(options.layout, input, options.width, conversion);
    *warnings = problems_text(options.input, conversion.warnings);
    if (!converted) return fail(failure, poolconv_exit::kFailed, problems_text(options.input, conversion.errors));
    return true;
}

// The figures the questions name, copied from --figures's folder; a figure that is not
// copied is a warning.
bool copy_named_figures(const Options& options, const Conversion& conversion, std::string& lines,
                        std::string* warnings, Failure* failure) {
    FigureCopies copies;
    const bool copied = copy_figures(conversion.questions, options.figures, options.output, copies, failure);
    for (Problem& p : copies.warnings) p.what = "warning: " + p.what;
    *warnings += problems_text(options.input, copies.warnings);
    if (!copied) return false;
    const std::size_t n = copies.copied.size();
    if (n > 0)
        lines += "Copied " + std::to_string(n) + " figure" + (n == 1 ? "" : "s") + " to " +
                 quoted_name(figures_folder(options.output)) + "\n";
    return true;
}

std::string success_line(const Options& options, std::size_t questions, const HeldIndexes& held) {
    std::string line = "Wrote " + std::to_string(questions) + " question" + (questions == 1 ? "" : "s") + " to " +
                       quoted_name(options.output) + "; next run: indexer " + (held.indexed ? "--keep-progress " : "") +
                       shell_word(held.next_name);
    // The progress in an old index is kept by indexing with --keep-progress; until then
    // it points into the old pool.
    if (held.indexed)
        line += " (until then the old index " + quoted_name(held.index_name) + " does not match the new pool)";
    return line + "\n";
}

// Everything after the conversion: the indexes held, the figures copied, the pool put in
// place. The lines to print on success go to `*lines`, the warnings to `*warnings`.
bool write_pool(const Options& options, const Conversion& conversion, std::string* lines, std::string* warnings,
                Failure* failure) {
    std::string target, err;
    HeldIndexes held;
    // A drill on the old pool would show pieces of the new one.
    if (!follow_links(options.output, target, &err) || !hold_indexes(options.output, target, held, &err))
        return fail(failure, poolconv_exit::kFailed, err);
    std::string figures;
    if (!options.figures.empty() && !copy_named_figures(options, conversion, figures, warnings, failure)) return false;
    if (!replace_file(options.output, conversion.pool, &err)) return fail(failure, poolconv_exit::kFailed, err);
    *lines = success_line(options, conversion.question_count, held) + figures;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A new file of this run that has a name goes with it when a signal ends it.
    install_ending_signal_guard({terminal_hold_ending_signals, terminal_release_ending_signals,
                                 terminal_remove_on_ending_signal, terminal_forget_ending_signal_removal});
    Options options;
    Failure failure;
    if (!read_poolconv_arguments(argc, argv, options, &failure)) return print_failure(failure);
    Conversion conversion;
    std::string warnings;
    if (!convert_file(options, conversion, &warnings, &failure)) {
        std::fputs(warnings.c_str(), stderr);
        return print_failure(failure);
    }
    std::string lines;
    const bool written = write_pool(options, conversion, &lines, &warnings, &failure);
    std::fputs(warnings.c_str(), stderr);
    if (!written) return print_failure(failure);
    if (!write_standard_output(lines, poolconv_exit::kNotShown, &failure)) return print_failure(failure);
    return poolconv_exit::kDone;
}
