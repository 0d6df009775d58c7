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
#include "files/file.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "index/file.h"
#include "index/file_names.h"
#include "poolconv/arguments.h"
#include "poolconv/convert.h"
#include "text/message_text.h"
#include "text/shell_word.h"

namespace {

bool read_whole_file(const std::string& path, std::string& bytes, std::string* err) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *err = file_error_message(path, errno);
        return false;
    }
    // Room for the whole file at once: grown piece by piece, the string would take up to
    // three times the file while it moves.
    struct stat st;
    if (fstat(fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, n);
    if (!std::ferror(file.get())) return true;
    *err = file_error_message(path, errno);
    return false;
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

// The index beside OUTPUT, when there is one: opened and locked, so that no drill starts
// on it while its pool is replaced. False, with the message, when a drill holds it.
bool hold_index(const std::string& index_name, File& index, std::string* err) {
    const int fd = open(index_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return true;
    }
    index.reset(fdopen(fd, "rb"));
    if (!index) {
        close(fd);
        return true;
    }
    // Only a drill that holds the index stops the conversion: a file system that cannot
    // lock lets it go on unlocked.
    return lock_index(fd, index_name, err) != IndexLock::in_use;
}

// Reads, converts and writes the pool; the warnings go to `*warnings` whatever happens.
bool convert_file(const Options& options, Conversion& conversion, std::string* warnings, Failure* failure) {
    std::string input, err;
    if (!read_whole_file(options.input, input, &err)) return fail(failure, poolconv_exit::kFailed, err);
    const bool converted = convert_pool(options.layout, input, options.width, conversion);
    *warnings = problems_text(options.input, conversion.warnings);
    if (!converted) return fail(failure, poolconv_exit::kFailed, problems_text(options.input, conversion.errors));
    return true;
}

std::string success_line(const Options& options, std::size_t questions, bool old_index,
                         const std::string& index_name) {
    std::string line = "Wrote " + std::to_string(questions) + " question" + (questions == 1 ? "" : "s") + " to `" +
                       message_text(options.output) + "'; next run: indexer " + (old_index ? "--keep-progress " : "") +
                       shell_word(options.output);
    // The progress in an old index is kept by indexing with --keep-progress; until then
    // it points into the old pool.
    if (old_index) line += " (until then the old index `" + message_text(index_name) + "' does not match the new pool)";
    return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    Failure failure;
    if (!read_poolconv_arguments(argc, argv, options, &failure)) return print_failure(failure);
    Conversion conversion;
    std::string warnings;
    const bool converted = convert_file(options, conversion, &warnings, &failure);
    std::fputs(warnings.c_str(), stderr);
    if (!converted) return print_failure(failure);

    // A drill on the old pool would show pieces of the new one.
    std::string index_name, pool_name, err;
    make_file_names(options.output, index_name, pool_name);
    File index;
    if (!hold_index(index_name, index, &err) || !replace_file(options.output, conversion.pool, &err)) {
        std::fputs(err.c_str(), stderr);
        return poolconv_exit::kFailed;
    }
    std::fputs(success_line(options, conversion.question_count, index != nullptr, index_name).c_str(), stdout);
    return poolconv_exit::kDone;
}
