// Puts a whole new file in place of an old one, or leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

// A new file written beside the one it is to replace, then renamed onto it, so that
// the name holds either all of the old bytes or all of the new ones, whatever happens
// in between. Through a symbolic link the file it leads to is replaced and the link
// stays, as an editor does it. Dropped before it is committed, the new file is removed.
//
// Each step returns false when it fails, with the system's report for the name as given
// ("path: reason\n", file_error_message) in `*err`.
struct FileReplacement {
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::string path;       // the name as given, for the messages
    std::string target;     // the file replaced, every link followed
    std::string temporary;  // the new file, hidden beside the target, until it is renamed
    int fd = -1;            // the new file, open for writing; -1 once it is closed
};

// Creates the new file for `path`. It gets the permissions of the file it replaces, and
// its owner and group where the process may give them (root may; others keep the group
// when they belong to it); a file that is new gets 0666 less the umask. A target that is
// no plain file is refused ("Is a directory" for a folder, "Operation not supported" for
// a device, a pipe or a socket).
bool begin_replacement(const std::string& path, FileReplacement& replacement, std::string* err);

// Writes all of `bytes` to the new file.
bool write_replacement(FileReplacement& replacement, std::string_view bytes, std::string* err);

// Flushes the new file to the disk.
bool sync_replacement(FileReplacement& replacement, std::string* err);

// Closes the new file, renames it onto the target and flushes the folder, so that the
// new name survives a crash too. When the rename did not happen the new file is removed
// and the old one stands as it was.
bool commit_replacement(FileReplacement& replacement, std::string* err);

// All of the above for `bytes` in one go.
bool replace_file(const std::string& path, std::string_view bytes, std::string* err);
