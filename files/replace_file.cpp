#include "files/replace_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/file_error.h"

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The system's report of the step that failed just now, for the name as given.
bool failed(const FileReplacement& replacement, std::string* err, int error = errno) {
    if (err != nullptr) *err = file_error_message(replacement.path, error);
    return false;
}

// The file that `path` leads to once every symbolic link is followed; `path` itself when
// it is no link, and the name a link leads to when that does not exist yet. False with
// errno set.
bool follow_links(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> to(static_cast<std::size_t>(st.st_size) + 256);
        ssize_t length;
        while ((length = readlink(target.c_str(), to.data(), to.size())) == static_cast<ssize_t>(to.size()))
            to.resize(to.size() * 2);
        if (length < 0) return false;
        const std::string next(to.data(), static_cast<std::size_t>(length));
        target = !next.empty() && next[0] == '/' ? next : folder_of(target) + next;
    }
    errno = ELOOP;
    return false;
}

// The file gets what the one it replaces had: owner and group first, since a change of
// owner may clear the set-user-ID bits, then the permissions. False with errno set when
// the permissions cannot be given.
bool take_over_attributes(int fd, const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // A user may not give a file away but may give it a group it is in; where neither
        // can be given, the new file keeps the process's own.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) (void)fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        return fchmod(fd, st.st_mode & 07777) == 0;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
}

// False with errno set.
bool sync_folder(const std::string& file) {
    const std::string folder = folder_of(file);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder; the rename stands all the same.
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    const int saved = errno;
    close(fd);
    errno = saved;
    return synced;
}

}  // namespace

FileReplacement::~FileReplacement() {
    if (fd >= 0) close(fd);
    if (!temporary.empty()) unlink(temporary.c_str());
}

bool begin_replacement(const std::string& path, FileReplacement& replacement, std::string* err) {
    replacement.path = path;
    if (!follow_links(path, replacement.target)) return failed(replacement, err);
    // A rename would put a plain file in place of a device or a pipe the link leads to.
    struct stat st;
    if (stat(replacement.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return failed(replacement, err, S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    const std::size_t slash = replacement.target.find_last_of('/');
    const std::string name = slash == std::string::npos ? replacement.target : replacement.target.substr(slash + 1);
    std::string pattern = folder_of(replacement.target) + "." + name + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return failed(replacement, err);
    replacement.fd = fd;
    replacement.temporary = pattern;
    return take_over_attributes(fd, replacement.target) || failed(replacement, err);
}

bool write_replacement(FileReplacement& replacement, std::string_view bytes, std::string* err) {
    while (!bytes.empty()) {
        const ssize_t n = write(replacement.fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(replacement, err);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool sync_replacement(FileReplacement& replacement, std::string* err) {
    return fsync(replacement.fd) == 0 || failed(replacement, err);
}

bool commit_replacement(FileReplacement& replacement, std::string* err) {
    const int fd = replacement.fd;
    replacement.fd = -1;
    if (close(fd) != 0) return failed(replacement, err);
    if (rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) return failed(replacement, err);
    replacement.temporary.clear();
    return sync_folder(replacement.target) || failed(replacement, err);
}

bool replace_file(const std::string& path, std::string_view bytes, std::string* err) {
    FileReplacement replacement;
    return begin_replacement(path, replacement, err) && write_replacement(replacement, bytes, err) &&
           sync_replacement(replacement, err) && commit_replacement(replacement, err);
}
