/*
 * Cuts a history file into lines while reading it in fixed blocks. The unfinished line and its
 * over-long mark carry across blocks, so memory depends on the line bound and not on the file's
 * size.
 */
#include "history/history_lines.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include "files/file_error.h"
#include "files/open_file.h"

bool open_history_to_read(const std::string& name, File& file, std::string* err) {
    const Opened opened = open_regular_stream(name, O_RDONLY, file, err);
    if (opened.outcome != Opened::missing) return static_cast<bool>(opened);
    if (err != nullptr) err->clear();
    return true;
}

bool read_history_lines(const std::string& name, std::size_t max_line_bytes, LastLine last,
                        const std::function<void(std::string_view)>& take, HistoryLines& counts, std::string* err) {
    counts = HistoryLines{};
    File file;
    if (!open_history_to_read(name, file, err)) return false;
    if (!file) return true;
    std::string line;
    bool over = false;  // the bytes since the last line feed are more than the bound
    char block[65536];
    std::size_t got;
    // Cleared so that a value left by earlier calls is not reported as the read's failure; zero
    // becomes EIO below.
    errno = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        for (std::size_t i = 0; i < got; ++i) {
            if (block[i] == '\n') {
                if (over) ++counts.too_long;
                else take(line);
                line.clear();
                over = false;
            } else if (!over && line.size() < max_line_bytes) {
                line += block[i];
            } else {
                // With a bound of 3, "abc" is still handed on; a fourth byte drops the text, and
                // the rest is passed over up to the line feed.
                over = true;
                line.clear();
            }
        }
    }
    if (std::ferror(file.get())) return file_failure(name, errno != 0 ? errno : EIO, err);
    // An over-long last line has left `line` empty, so `over` is tested too.
    if (!over && line.empty()) return true;
    if (last == LastLine::skipped) counts.torn = true;
    else if (over) ++counts.too_long;
    else take(line);
    return true;
}
