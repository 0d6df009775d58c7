/*
 * Finds a path from which user nobody can start a program. Without root the given path is taken as
 * it is; as root the program is copied into a temporary folder opened to others, and a forked
 * child that has become nobody tries access() on the copy. Either the path or the reason against
 * it is filled in, so callers check why_not() first.
 */
#include "tests/support/as_nobody.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned kNobody = 65534;

// Asks, as user nobody, whether that user may run the file: 0, or the errno of access().
// The answer covers every folder on the way, ACLs and a file system mounted noexec.
int nobody_may_run(const std::string& path) {
    const pid_t pid = fork();
    if (pid < 0) return errno;
    if (pid == 0) {
        if (!become_nobody()) _exit(255);
        // The errno travels in the eight bits of the exit status, with 255 kept for a failed
        // become_nobody(). _exit skips the exit handlers and stdio buffers inherited from the
        // parent.
        _exit(access(path.c_str(), X_OK) == 0 ? 0 : errno & 0xff);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return ECHILD;
    return WEXITSTATUS(status);
}

}  // namespace

bool become_nobody() {
    // Groups go first, while the process is still root: after setuid it could no longer change
    // them.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

ProgramForNobody::ProgramForNobody(const std::string& program) {
    if (geteuid() != 0) {
        path_ = program;
        return;
    }
    if (dir_.path().empty() || chmod(dir_.path().c_str(), 0755) != 0) {
        why_not_ = "no temporary folder for a copy of " + program + " that user nobody can run";
        return;
    }
    const std::string copy = dir_.file(std::filesystem::path(program).filename().string());
    std::error_code error;
    std::filesystem::copy_file(program, copy, error);
    if (error || chmod(copy.c_str(), 0755) != 0) {
        why_not_ = "cannot copy " + program + " to " + copy + (error ? ": " + error.message() : "");
        return;
    }
    const int refused = nobody_may_run(copy);
    if (refused == 255) {
        why_not_ = "cannot become user nobody (uid 65534) to run " + copy;
    } else if (refused != 0) {
        why_not_ = "user nobody cannot run " + copy + ": " + std::strerror(refused) +
                   " (TMPDIR must name a folder that others can enter and that allows programs to run)";
    } else {
        path_ = copy;
    }
}
