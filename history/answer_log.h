// The answer log: a plain text file beside the index, one line per graded answer of a
// drill or a practice exam, appended as the answer is counted. What a memory model reads
// to know when each question was last seen, and how each day went. A line holds six
// fields separated by tabs, and ends in a line feed:
//
//     2026-12-21T09:41:07+01:00	drill	ELEC-0101	B	C	wrong
//
// the local time with its offset from UTC, `drill` or `exam`, the question's ID, the
// pool's answer letter, the key given (as the pool's letter, after any shuffling of the
// choices), and `right` or `wrong`. In the ID and the two letters a backslash stands as
// \\, a tab as \t, and every other byte below 0x20 and DEL as \xHH (two upper-case hex
// digits), so that no field holds a tab or a line end and every ID reads back exactly;
// all other bytes, blanks and bytes from 0x80 up included, stand as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file.h"

// The log's file name: the index's name with its extension replaced by "answers"
// (pool.idx gives pool.answers; a name without an extension gets one; an index named
// pool.answers gets pool.answers.answers, never its own name).
std::string answer_log_name(const std::string& index_name);

enum class AnswerKind { drill, exam };

struct LoggedAnswer {
    std::int64_t time = 0;    // seconds since 1970-01-01 00:00:00 UTC
    int utc_offset = 0;       // seconds east of UTC of the local time written, as read back
    AnswerKind kind = AnswerKind::drill;
    std::string id;           // 1 to 10 bytes, no NUL and no line end
    char pool_letter = 0;     // the question's answer letter in the index
    char key = 0;             // the key given, as the pool's letter
    bool right = false;
};

// `time` as the local time with its offset, by the TZ rules in force (localtime_r and
// tm_gmtoff): "2026-12-21T09:41:07+01:00". Where the offset is not whole minutes (the
// local mean time of old dates), the time is given in UTC with +00:00 instead, so that
// the text still names the exact second. False when the time has no local time.
bool local_time_text(std::int64_t time, std::string& text);

// Reads a time as local_time_text writes it (an offset of Z stands for +00:00): the
// second it names and the offset written. False for any other text.
bool parse_time_text(std::string_view text, std::int64_t& time, int& utc_offset);

// One line of the log, its line feed included; the time in local time as above. False
// when the time cannot be written or the ID is empty.
bool answer_line(const LoggedAnswer& answer, std::string& line);

// Reads one line, without its line feed. False for a line that is no answer: not six
// fields, a field that is not one of its forms, a bad escape, an ID that is empty, longer
// than 10 bytes or holds a NUL, a letter that is not one byte.
bool parse_answer_line(std::string_view line, LoggedAnswer& answer);

// The log open for appending, opened at the first answer and closed with this object.
struct AnswerLog {
    AnswerLog() = default;
    explicit AnswerLog(std::string name_) : name(std::move(name_)) {}

    std::string name;
    Descriptor fd;
    std::string line;  // the line being appended, kept so that its room is taken once
};

// Appends the answer's line and syncs it to the disk (fdatasync). The file is created
// (0666 less the umask) when missing, and it must be a regular file (open_regular_file). When the file does
// not end in a line feed (a line torn by a kill or a full disk), a line feed goes first,
// so that the new answer stands on a line of its own. The caller holds the index's lock,
// so no other program appends between the check and the write. False with "name: reason"
// and a line end in `*err`, as the programs report a file they cannot use.
bool append_answer(AnswerLog& log, const LoggedAnswer& answer, std::string* err);

// A line longer than this (its line feed not counted) is no answer. The longest a line
// can be is 25 + 5 + 40 + 4 + 4 + 5 bytes and five tabs.
inline constexpr std::size_t kMaxAnswerLineBytes = 200;

struct AnswerLogContents {
    std::vector<LoggedAnswer> answers;  // in the order of the file
    long malformed = 0;                 // lines skipped that are no answer
    long too_long = 0;                  // lines skipped that are over the bound
    bool torn = false;                  // a last line without its line feed was skipped
};

// Reads the whole log. A missing log is no error: it gives no answers. A line may end in
// a carriage return before its line feed (a log copied through a system that adds
// them). False with "name: reason" and a line end in `*err` when the file is there but
// cannot be read.
bool read_answer_log(const std::string& name, AnswerLogContents& contents, std::string* err);
