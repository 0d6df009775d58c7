#include "poolconv/figures.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <unordered_set>

#include "figures/find.h"
#include "cli/exit_status.h"
#include "figures/image.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/path_name.h"
#include "files/replace_file.h"
#include "text/message_text.h"

namespace {

// Opens `name` inside the folder `folder` for reading. The kernel resolves it beneath the
// folder, or fails with EXDEV; where it cannot do that (openat2 is missing or forbidden),
// no link is followed at all (ELOOP).
int open_beneath(int folder, const std::string& name) {
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
    return openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
}

// The bytes of the figure `name` in `folder`; false with the reason it is not copied.
bool read_figure(int folder, const std::string& from, const std::string& name, std::string& bytes,
                 std::string* reason) {
    const Descriptor file(open_beneath(folder, name));
    if (!file) {
        const int error = errno;
        if (error == ENOENT) *reason = "figure " + quoted_name(name) + " is not in " + quoted_name(from);
        else if (error == EXDEV)
            *reason = "figure " + quoted_name(name) + " is not copied: it leads out of " + quoted_name(from);
        else if (error == ELOOP) *reason = "figure " + quoted_name(name) + " is not copied: it is a symbolic link";
        else *reason = "figure " + quoted_name(name) + " is not copied: " + std::strerror(error);
        return false;
    }
    struct stat st;
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *reason = "figure " + quoted_name(name) + " is not copied: it is not a plain file";
        return false;
    }
    const std::string too_large = "figure " + quoted_name(name) + " is not copied: it is larger than " +
                                  std::to_string(kMaxFigureFileBytes >> 20) + " MiB";
    if (static_cast<unsigned long long>(st.st_size) > kMaxFigureFileBytes) {
        *reason = too_large;
        return false;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            *reason = "figure " + quoted_name(name) + " is not copied: " + std::strerror(errno);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxFigureFileBytes) {
            *reason = too_large;
            return false;
        }
    }
    return true;
}

// The folder `figures` beside `output`, made when it is not there yet.
bool make_figures_folder(const std::string& folder, Failure* failure) {
    if (mkdir(folder.c_str(), 0777) == 0) return true;
    const int error = errno;
    struct stat st;
    if (error == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    return fail(failure, poolconv_exit::kFailed, file_error_message(folder, error == EEXIST ? ENOTDIR : error));
}

struct NamedFigure {
    long line = 0;  // of the first question that names it
    std::string name;
};

// The names the questions give, each once, in the order they first come.
std::vector<NamedFigure> named_figures(const std::vector<Question>& questions) {
    std::vector<NamedFigure> names;
    std::unordered_set<std::string> seen;
    for (const Question& q : questions)
        if (!q.figure.empty() && seen.insert(q.figure).second) names.push_back({q.line, q.figure});
    return names;
}

}  // namespace

std::string figures_folder(const std::string& output) { return folder_of(output) + "figures"; }

bool copy_figures(const std::vector<Question>& questions, const std::string& from, const std::string& output,
                  FigureCopies& copies, Failure* failure) {
    const Descriptor folder(open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return fail(failure, poolconv_exit::kFailed, file_error_message(from, errno));
    const std::string target = figures_folder(output);
    bool target_made = false;
    for (const NamedFigure& figure : named_figures(questions)) {
        const std::string& name = figure.name;
        if (!is_plain_file_name(name)) {
            copies.warnings.push_back(
                {figure.line, "figure " + quoted_name(name) + " is not copied: it is no plain file name"});
            continue;
        }
        std::string bytes, reason;
        if (!read_figure(folder.get(), from, name, bytes, &reason)) {
            copies.warnings.push_back({figure.line, reason});
            continue;
        }
        if (!target_made && !make_figures_folder(target, failure)) return false;
        target_made = true;
        std::string err;
        if (!replace_file(target + "/" + name, bytes, &err)) return fail(failure, poolconv_exit::kFailed, err);
        copies.copied.push_back(name);
    }
    return true;
}
