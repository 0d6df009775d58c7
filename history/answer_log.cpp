#include "history/answer_log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"
#include "files/open_file.h"
#include "history/append_line.h"
#include "history/history_lines.h"
#include "index/file_names.h"
#include "index/record.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

int days_in_month(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The `digits` decimal digits at `text[at]`, or -1.
int number_at(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool char_at(std::string_view text, std::size_t at, char want) { return at < text.size() && text[at] == want; }

void append_escaped(std::string& out, std::string_view field) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescape(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        if (field[i] == '\\') {
            out += '\\';
        } else if (field[i] == 't') {
            out += '\t';
        } else if (field[i] == 'x' && i + 2 < field.size() && hex_value(field[i + 1]) >= 0 &&
                   hex_value(field[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(field[i + 1]) * 16 + hex_value(field[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool one_letter(std::string_view field, char& letter) {
    std::string text;
    if (!unescape(field, text) || text.size() != 1) return false;
    letter = text[0];
    return true;
}

// The six fields of a line, split at its tabs.
bool split_fields(std::string_view line, std::string_view (&fields)[6]) {
    std::size_t start = 0;
    for (int i = 0; i < 6; ++i) {
        const std::size_t tab = line.find('\t', start);
        if ((tab == std::string_view::npos) != (i == 5)) return false;
        fields[i] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        start = tab + 1;
    }
    return true;
}

// Whether the log ends in a line feed, or is empty.
bool ends_in_line_feed(const AnswerLog& log, bool& ends, std::string* err) {
    struct stat st;
    if (fstat(log.fd.get(), &st) != 0) return file_failure(log.name, errno, err);
    ends = true;
    if (st.st_size == 0) return true;
    char last = 0;
    const ssize_t got = pread(log.fd.get(), &last, 1, st.st_size - 1);
    if (got != 1) return file_failure(log.name, got < 0 ? errno : EIO, err);
    ends = last == '\n';
    return true;
}

void take_line(std::string_view line, AnswerLogContents& contents) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LoggedAnswer answer;
    if (parse_answer_line(line, answer)) contents.answers.push_back(std::move(answer));
    else ++contents.malformed;
}

}  // namespace

std::string answer_log_name(const std::string& index_name) { return beside_index_name(index_name, ".answers"); }

namespace {

// local_time_text into a buffer of the caller's, so that an answer's line is made
// without taking memory (the drill's turn allocates nothing).
constexpr std::size_t kTimeTextSize = 64;

bool format_local_time(std::int64_t time, char (&buffer)[kTimeTextSize]) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (static_cast<std::int64_t>(t) != time || localtime_r(&t, &local) == nullptr) return false;
    long offset = local.tm_gmtoff;
    if (offset % 60 != 0) {
        if (gmtime_r(&t, &local) == nullptr) return false;
        offset = 0;
    }
    const long year = local.tm_year + 1900L;
    if (year < 0 || year > 9999) return false;
    const char sign = offset < 0 ? '-' : '+';
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    std::snprintf(buffer, sizeof buffer, "%04ld-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", year, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign, minutes / 60, minutes % 60);
    return true;
}

}  // namespace

bool local_time_text(std::int64_t time, std::string& text) {
    char buffer[kTimeTextSize];
    if (!format_local_time(time, buffer)) return false;
    text = buffer;
    return true;
}

bool parse_time_text(std::string_view text, std::int64_t& time, int& utc_offset) {
    const int year = number_at(text, 0, 4), month = number_at(text, 5, 2), day = number_at(text, 8, 2);
    const int hour = number_at(text, 11, 2), minute = number_at(text, 14, 2), second = number_at(text, 17, 2);
    if (!char_at(text, 4, '-') || !char_at(text, 7, '-') || !char_at(text, 10, 'T') || !char_at(text, 13, ':') ||
        !char_at(text, 16, ':'))
        return false;
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60 || day > days_in_month(year, month))
        return false;
    int offset = 0;
    if (text.size() == 20 && text[19] == 'Z') {
        offset = 0;
    } else {
        const int offset_hours = number_at(text, 20, 2), offset_minutes = number_at(text, 23, 2);
        if (text.size() != 25 || (text[19] != '+' && text[19] != '-') || !char_at(text, 22, ':') ||
            offset_hours < 0 || offset_hours > 23 || offset_minutes < 0 || offset_minutes > 59)
            return false;
        offset = (offset_hours * 60 + offset_minutes) * 60 * (text[19] == '-' ? -1 : 1);
    }
    time = days_from_civil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second - offset;
    utc_offset = offset;
    return true;
}

bool answer_line(const LoggedAnswer& answer, std::string& line) {
    char time[kTimeTextSize];
    if (answer.id.empty() || !format_local_time(answer.time, time)) return false;
    line.assign(time);
    line += answer.kind == AnswerKind::exam ? "\texam\t" : "\tdrill\t";
    append_escaped(line, answer.id);
    line += '\t';
    append_escaped(line, std::string_view(&answer.pool_letter, 1));
    line += '\t';
    append_escaped(line, std::string_view(&answer.key, 1));
    line += answer.right ? "\tright\n" : "\twrong\n";
    return true;
}

bool parse_answer_line(std::string_view line, LoggedAnswer& answer) {
    std::string_view fields[6];
    if (!split_fields(line, fields)) return false;
    LoggedAnswer read;
    if (!parse_time_text(fields[0], read.time, read.utc_offset)) return false;
    if (fields[1] == "drill") read.kind = AnswerKind::drill;
    else if (fields[1] == "exam") read.kind = AnswerKind::exam;
    else return false;
    if (!unescape(fields[2], read.id) || read.id.empty() || read.id.size() > kMaxIdLength ||
        read.id.find('\0') != std::string::npos)
        return false;
    if (!one_letter(fields[3], read.pool_letter) || !one_letter(fields[4], read.key)) return false;
    if (fields[5] == "right") read.right = true;
    else if (fields[5] == "wrong") read.right = false;
    else return false;
    answer = std::move(read);
    return true;
}

bool append_answer(AnswerLog& log, const LoggedAnswer& answer, std::string* err) {
    std::string& line = log.line;
    if (!answer_line(answer, line)) return file_failure(log.name, EINVAL, err);
    bool ends = true;
    if (!log.fd && !open_regular_file(log.name, O_RDWR | O_APPEND | O_CREAT, log.fd, err)) return false;
    if (!ends_in_line_feed(log, ends, err)) return false;
    if (!ends) line.insert(line.begin(), '\n');
    return append_line_synced(log.fd.get(), line, log.name, err);
}

bool read_answer_log(const std::string& name, AnswerLogContents& contents, std::string* err) {
    contents = AnswerLogContents{};
    HistoryLines counts;
    const auto take = [&contents](std::string_view line) { take_line(line, contents); };
    if (!read_history_lines(name, kMaxAnswerLineBytes, LastLine::skipped, take, counts, err)) return false;
    contents.too_long = counts.too_long;
    contents.torn = counts.torn;
    return true;
}
