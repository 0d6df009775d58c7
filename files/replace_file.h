// Puts a whole new file in place of an old one, or leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

// A new file written beside the one it is to replace, then renamed onto it, so that
// the name holds either all of the old bytes or all of the new ones, whatever happens
// in between. Through a symbolic link the file it leads to is replaced and the link
// stays, as an editor does it. Dropped before it is committed, the new file is removed.
struct FileReplacement {
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::string target;     // the file replaced, every link followed
    std::string temporary;  // the new file, hidden beside the target, until it is renamed
    int fd = -1;            // the new file, open for writing
};

// Creates the new file for `path`. It gets the permissions of the file it replaces, and
// its owner and group where the process may give them (root may; others keep the group
// when they belong to it); a file that is new gets 0666 less the umask. False, with
// errno set, when it cannot be made, or when the target is no plain file (EISDIR for a
// folder, ENOTSUP for a device, a pipe or a socket).
bool begin_replacement(const std::string& path, FileReplacement& replacement);

// Writes all of `bytes` to the new file. False with errno set.
bool write_replacement(FileReplacement& replacement, std::string_view bytes);

// Flushes the new file to the disk. False with errno set.
bool sync_replacement(FileReplacement& replacement);

// Closes the new file, renames it onto the target and flushes the folder, so that the
// new name survives a crash too. False with errno set; when the rename did not happen
// the new file is removed and the old one stands as it was.
bool commit_replacement(FileReplacement& replacement);

// All of the above for `bytes` in one go. False, with "path: reason" in `error` (the name
// as a message shows it), when any step fails.
bool replace_file(const std::string& path, std::string_view bytes, std::string& error);
