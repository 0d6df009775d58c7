#include "files/replace_file.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/file.h"
#include "files/file_error.h"
#include "files/path_name.h"
#include "files/same_file.h"
#include "files/new_file_guard.h"
#include "files/write_all.h"

namespace {

// The system's report of the step that failed just now, for the name as given.
bool failed(const FileReplacement& replacement, std::string* err, int error = errno) {
    return file_failure(replacement.path, error, err);
}

// False with errno set.
bool follow(const std::string& path, std::string& target) {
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
// owner may clear the set-user-ID bits, then the permissions. A link that is replaced
// itself hands on nothing. False with errno set when the permissions cannot be given.
bool take_over_attributes(int fd, const std::string& target, AtALink at_a_link) {
    struct stat st;
    const int found = at_a_link == AtALink::replace_it ? lstat(target.c_str(), &st) : stat(target.c_str(), &st);
    if (found == 0 && S_ISREG(st.st_mode)) {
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

// The name under which the system lets an open file be linked into a folder.
std::string descriptor_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed new file: `made` with its descriptor; `not_available` where the file
// system makes none or the system cannot give it a name later; `failed`, with the
// system's error number, for a reason that a named file would fail for too.
struct UnnamedFile {
    enum Outcome { made, not_available, failed };
    Outcome outcome = not_available;
    int fd = -1;
    int error = 0;
};

// An unnamed new file in the target's folder.
UnnamedFile unnamed_file(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without unnamed files, or a kernel that reads the flag as a
        // folder's open.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return {UnnamedFile::not_available};
        return {UnnamedFile::failed, -1, errno};
    }
    if (still_named(fd, descriptor_path(fd))) return {UnnamedFile::made, fd};
    close(fd);  // no /proc to link it through
    return {UnnamedFile::not_available};
}

constexpr std::size_t kHiddenLetters = 6;

// Whether `name`, in the target's folder, has the form of a hidden name of the target's
// new files: `prefix` ("." + the target's name + "."), then six letters or digits.
bool is_hidden_name_of(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kHiddenLetters || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Removes the new files that a replacement of the target left beside it when its
// program was killed outright (SIGKILL, a crash of the machine) while the file had a
// name: every program holds a lock on its new file from the moment it is made, so a
// file of that name that nobody holds has nobody to put it in place.
void remove_abandoned_files(const std::string& target) {
    const std::string folder = folder_of(target);
    DIR* const dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = "." + base_name(target) + ".";
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!is_hidden_name_of(name, prefix)) continue;
        const Descriptor file(openat(dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened, named;
        if (!file || fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
        if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;  // its program is at work on it
        if (fstatat(dirfd(dir), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(named, opened))
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// A hidden name beside the target, "." + its name + "." + six letters, as mkostemp
// makes them; `attempt` counts the names taken already.
std::string hidden_name(const std::string& target, int attempt) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[kHiddenLetters] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const unsigned long seed = static_cast<unsigned long>(getpid()) * 101 + static_cast<unsigned long>(attempt);
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (5 * i));
    }
    std::string name = folder_of(target) + "." + base_name(target) + ".";
    for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

// The unnamed new file linked under a hidden name, then renamed onto the target. The
// signals that end a program are held back meanwhile, so that none comes between the
// two. False with errno set.
bool link_and_rename(FileReplacement& replacement) {
    const EndingSignalsHeld held;
    for (int attempt = 0;; ++attempt) {
        const std::string name = hidden_name(replacement.target, attempt);
        if (linkat(AT_FDCWD, descriptor_path(replacement.fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            replacement.temporary = name;
            break;
        }
        if (errno != EEXIST || attempt == 100) return false;
    }
    if (rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) return false;
    replacement.temporary.clear();
    flock(replacement.fd, LOCK_UN);  // in place, it is no longer a new file of this program's
    return true;
}

bool rename_named(FileReplacement& replacement) {
    const EndingSignalsHeld held;
    if (rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) return false;
    replacement.temporary.clear();
    forget_on_signal();
    return true;
}

}  // namespace

FileReplacement::~FileReplacement() {
    if (fd >= 0) close(fd);
    if (temporary.empty()) return;
    const EndingSignalsHeld held;
    unlink(temporary.c_str());
    if (!unnamed) forget_on_signal();
}

bool follow_links(const std::string& path, std::string& target, std::string* err) {
    return follow(path, target) || file_failure(path, errno, err);
}

bool begin_replacement(const std::string& path, FileReplacement& replacement, std::string* err, AtALink at_a_link) {
    replacement.path = path;
    if (at_a_link == AtALink::write_through) {
        if (!follow(path, replacement.target)) return failed(replacement, err);
    } else {
        replacement.target = path;
    }
    // A rename would put a plain file in place of a device or a pipe the link leads to.
    struct stat st;
    if (lstat(replacement.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return failed(replacement, err, S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP);
    remove_abandoned_files(replacement.target);
    const std::string folder = folder_of(replacement.target);
    const UnnamedFile unnamed = unnamed_file(folder);
    if (unnamed.outcome == UnnamedFile::failed) return failed(replacement, err, unnamed.error);
    int fd = unnamed.fd;
    if (unnamed.outcome == UnnamedFile::made) {
        replacement.unnamed = true;
    } else {
        const EndingSignalsHeld held;
        std::string pattern = folder + "." + base_name(replacement.target) + ".XXXXXX";
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return failed(replacement, err);
        replacement.temporary = pattern;
        remove_on_signal(pattern);
    }
    // Held until the file is in place, so that no other run takes it for abandoned. (A
    // named file has no lock for the moment after it is made: a run that comes upon it
    // just then takes it for abandoned, and this one's rename then fails.) Where the
    // lock cannot be had, the replacement goes on without it: a file system without
    // locks gives none to the other runs either, and they remove only a file they could
    // lock; a file another run removed all the same makes this one's rename fail, and
    // that is reported. Nothing is lost silently.
    (void)flock(fd, LOCK_EX | LOCK_NB);
    replacement.fd = fd;
    return take_over_attributes(fd, replacement.target, at_a_link) || failed(replacement, err);
}

bool write_replacement(FileReplacement& replacement, std::string_view bytes, std::string* err) {
    return write_all(replacement.fd, bytes, replacement.path, err);
}

bool sync_replacement(FileReplacement& replacement, std::string* err) {
    return fsync(replacement.fd) == 0 || failed(replacement, err);
}

bool commit_replacement(FileReplacement& replacement, std::string* err) {
    if (replacement.unnamed) {
        // The file needs its descriptor to be linked; it was synced before, so that its
        // close has nothing left to report.
        if (!link_and_rename(replacement)) return failed(replacement, err);
        const int fd = replacement.fd;
        replacement.fd = -1;
        if (close(fd) != 0) return failed(replacement, err);
    } else {
        const int fd = replacement.fd;
        replacement.fd = -1;
        if (close(fd) != 0) return failed(replacement, err);
        if (!rename_named(replacement)) return failed(replacement, err);
    }
    return sync_folder(replacement.target) || failed(replacement, err);
}

bool replace_file(const std::string& path, std::string_view bytes, std::string* err, AtALink at_a_link) {
    FileReplacement replacement;
    return begin_replacement(path, replacement, err, at_a_link) && write_replacement(replacement, bytes, err) &&
           sync_replacement(replacement, err) && commit_replacement(replacement, err);
}
