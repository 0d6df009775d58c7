// poolconv: brings a published question pool (text, CSV or JSON) into the pool format.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/file.h"
#include "index/file_names.h"
#include "index/file.h"
#include "text/message_text.h"
#include "files/replace_file.h"
#include "text/shell_word.h"
#include "cli/version.h"
#include "poolconv/arguments.h"
#include "poolconv/convert.h"

namespace {

constexpr int kStatusFailed = 1;
constexpr int kStatusUsage = 2;

bool read_whole_file(const std::string& path, std::string& bytes, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = message_text(path) + ": " + std::strerror(errno);
        return false;
    }
    // Room for the whole file at once: grown piece by piece, the string would take up to
    // three times the file while it moves.
    struct stat st;
    if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(file);
    const int saved = errno;
    std::fclose(file);
    if (failed) error = message_text(path) + ": " + std::strerror(saved);
    return !failed;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// A message quotes bytes of the input (an ID, a line): shown the way file names are,
// so that none of them reaches the terminal as a control.
void report(const std::string& input, const std::vector<Problem>& problems) {
    const std::string name = message_text(input);
    for (const auto& p : problems) {
        const std::string what = message_text(p.what);
        if (p.line > 0) std::fprintf(stderr, "%s:%ld: %s\n", name.c_str(), p.line, what.c_str());
        else std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
    }
}

// The index beside OUTPUT, when there is one: opened and locked, so that no drill starts
// on it while its pool is replaced. False, with the message, when a drill holds it.
bool hold_index(const std::string& index_name, File& index, std::string& error) {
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
    if (!lock_index(fd) && errno == EWOULDBLOCK) {
        error = index_in_use_message(index_name);
        return false;
    }
    return true;
}

int wrong_call(const char* program, const std::string& error) {
    const std::string name = message_text(program);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    std::fprintf(stderr, kUsage, name.c_str());
    return kStatusUsage;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "poolconv";
    Options options;
    std::string error;
    switch (parse_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        case Call::Help: std::printf(kUsage, message_text(program).c_str()); return 0;
        case Call::Version: print_version("poolconv"); return 0;
        case Call::Wrong: return wrong_call(program, error);
        case Call::Run: break;
    }
    if (same_file(options.input, options.output))
        return wrong_call(program, "INPUT and OUTPUT are the same file");

    std::string input;
    if (!read_whole_file(options.input, input, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusFailed;
    }
    Conversion conversion;
    const bool converted = convert_pool(options.layout, input, options.width, conversion);
    report(options.input, conversion.warnings);
    if (!converted) {
        report(options.input, conversion.errors);
        return kStatusFailed;
    }
    // A drill on the old pool would show pieces of the new one.
    std::string index_name, pool_name;
    make_file_names(options.output, index_name, pool_name);
    File index;
    if (!hold_index(index_name, index, error)) {
        std::fputs(error.c_str(), stderr);
        return kStatusFailed;
    }
    if (!replace_file(options.output, conversion.pool, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kStatusFailed;
    }
    std::printf("Wrote %zu question%s to `%s'; next run: indexer %s%s", conversion.question_count,
                conversion.question_count == 1 ? "" : "s", message_text(options.output).c_str(),
                index ? "--keep-progress " : "", shell_word(options.output).c_str());
    // The progress in an old index is kept by indexing with --keep-progress; until then
    // it points into the old pool.
    if (index) std::printf(" (until then the old index `%s' does not match the new pool)", message_text(index_name).c_str());
    std::printf("\n");
    return 0;
}
