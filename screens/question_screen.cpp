#include "screens/question_screen.h"

#include <array>

#include "pool/format.h"
#include "console/console.h"

namespace {

constexpr unsigned char kHorizontalLine = 196;  // code page 437

// One question's text at most; kept for the run, so that showing a question allocates
// nothing.
std::array<char, kMaxTextBytes> text_buffer;

}  // namespace

std::string format_date_text(const std::tm& local) {
    char date[kDateTextBytes];
    write_date_text(local, date);
    return date;
}

void write_date_text(const std::tm& local, char (&text)[kDateTextBytes]) {
    static const char days[] = "SunMonTueWedThuFriSat";
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const int day = local.tm_wday >= 0 && local.tm_wday < 7 ? local.tm_wday : 0;
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    char full[64];
    std::snprintf(full, sizeof full, "%.3s %.3s %02d %02d:%02d:%02d %04d", days + 3 * day,
                  months + 3 * month, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    std::snprintf(text, sizeof text, "%.24s", full);
}

void print_date_at_right(int header_columns) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[kDateTextBytes];
    write_date_text(local, date);
    console_flush_right(date, header_columns);
}

void print_rule() { console_rule(kHorizontalLine); }

bool show_question_text(const IndexRecord& record, std::FILE* pool_stream) {
    const std::int16_t length = record.text_bytes;
    if (length <= 0) return true;  // nothing to copy, nothing to report
    // A negative position cannot be sought; reading on from wherever the stream stood
    // would show another question's text, so it counts as a text that cannot be read.
    if (std::fseek(pool_stream, record.text_offset, SEEK_SET) != 0) return false;
    const auto wanted = static_cast<std::size_t>(length);
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t n = std::fread(text_buffer.data() + got, 1, wanted - got, pool_stream);
        if (n == 0) break;
        got += n;
    }
    if (got > 0) console_pool_text(text_buffer.data(), got);
    return got == wanted;
}

bool show_question_body(int header_columns, const IndexRecord& record, std::FILE* pool_stream) {
    print_date_at_right(header_columns);
    print_rule();
    if (!show_question_text(record, pool_stream)) {
        console_error("\n\n\aCan't read this question.\n\n");
        return false;
    }
    console_print("\n\n");
    return true;
}

int read_accepted_key(bool (*accepted)(int key), int (*next_code)()) {
    constexpr int kBell = 7;
    for (;;) {
        const int code = next_code();
        if (code < 0) return 'X';
        int key = code & 0xFF;
        if (key == 0) {
            next_code();  // an extended key's second code never answers
        } else if (key >= 'a' && key <= 'z') {
            key -= 32;
        }
        if (key != 0 && accepted(key)) return key;
        console_print("%c", kBell);
    }
}

bool key_goes_on(const char* prompt) {
    // Keys typed ahead are thrown away before the prompt shows, never after it.
    drain_keyboard();
    console_print("%s", prompt);
    const int key = read_key();
    if (key == 0) read_key();
    return !(key == 'x' || key == 'X' || key < 0);
}

void report_unsaved_answer() {
    console_error("\a\nCan't update question record!\n\a");
    pause_for_key(nullptr);
}
