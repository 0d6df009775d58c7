// A private folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Whole-file helpers for fixtures; bytes are written and read exactly. A file that
// cannot be written fails the test that asked for it (and gives false).
bool write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// Whether `path` is a symbolic link, and where one leads ("" for no link).
bool is_link(const std::string& path);
std::string link_target(const std::string& path);
// The names in `folder` ("." and ".." left out), sorted.
std::vector<std::string> files_in(const std::string& folder);
