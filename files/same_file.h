// Whether two names or open files are one file: the same device and inode.
#pragma once

#include <string>
#include <sys/stat.h>

inline bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The open files `a` and `b`; false when either cannot be asked.
bool same_open_file(int a, int b);

// The files that `a` and `b` name, through their links; false when either cannot be asked.
bool same_named_file(const std::string& a, const std::string& b);

// Whether the open file `fd` is still the one that `name` names (it has not been
// replaced by a rename or removed since it was opened).
bool still_named(int fd, const std::string& name);
