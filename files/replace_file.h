// Puts a whole new file in place of an old one, or leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

// What a replacement does when the name given is a symbolic link.
enum class AtALink {
    write_through,  // the file it leads to is replaced and the link stays, as an editor does it
    replace_it,     // the link itself is replaced by the new file, and nothing it leads to is touched
};

// A new file written beside the one it is to replace, then renamed onto it, so that
// the name holds either all of the old bytes or all of the new ones, whatever happens
// in between. Until then the new file has no name where the file system allows it (an
// unnamed temporary file, given a name only for the moment of the rename, with the
// signals that end a program held back); elsewhere it is a hidden file beside the
// target, removed on every way out that runs code: a failure, a normal end, and a
// signal that ends the program. Dropped before it is committed, the new file is gone.
//
// Each step returns false when it fails, with the system's report for the name as given
// ("path: reason\n", file_error_message) in `*err`.
struct FileReplacement {
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::string path;       // the name as given, for the messages
    std::string target;     // the file replaced
    std::string temporary;  // the new file's hidden name while it has one
    int fd = -1;            // the new file, open for writing; -1 once it is closed
    bool unnamed = false;   // the new file has no name of its own until it is put in place
};

// The file that replacing `path` writes through its links replaces: every symbolic link
// followed; `path` itself when it is no link, and the name a link leads to when that does
// not exist yet. False, with the system's report for `path` in `*err`, when the links
// cannot be followed (a loop, say).
bool follow_links(const std::string& path, std::string& target, std::string* err);

// Creates the new file for `path`. It gets the permissions of the file it replaces, and
// its owner and group where the process may give them (root may; others keep the group
// when they belong to it); a file that is new gets 0666 less the umask. A target that is
// no plain file is refused ("Is a directory" for a folder, "Operation not supported" for
// a device, a pipe or a socket).
bool begin_replacement(const std::string& path, FileReplacement& replacement, std::string* err,
                       AtALink at_a_link = AtALink::write_through);

// Writes all of `bytes` to the new file.
bool write_replacement(FileReplacement& replacement, std::string_view bytes, std::string* err);

// Flushes the new file to the disk.
bool sync_replacement(FileReplacement& replacement, std::string* err);

// Puts the new file in the target's place by a rename, closes it and flushes the
// folder, so that the new name survives a crash too. When the rename did not happen the
// new file is removed and the old one stands as it was.
bool commit_replacement(FileReplacement& replacement, std::string* err);

// All of the above for `bytes` in one go.
bool replace_file(const std::string& path, std::string_view bytes, std::string* err,
                  AtALink at_a_link = AtALink::write_through);
