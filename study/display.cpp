#include "study/display.h"

#include <algorithm>
#include <array>

#include "console/console.h"

namespace {

constexpr unsigned char kRightTriangle = 16;  // code page 437
constexpr unsigned char kLeftTriangle = 17;
constexpr unsigned char kHorizontalLine = 196;
constexpr std::size_t kCopyBytes = 512;

// Prints the header line and returns its width in screen columns.
int print_header(std::int16_t open_count, const IndexRecord& record) {
    const std::string id = record_id(record);
    int columns = console_pool_text(id.data(), id.size());
    columns += console_print("     [%d/%d/%d]     ", record.times_answered, record.times_correct,
                             record.correct_in_row);
    columns += console_glyph(kRightTriangle);
    columns += console_print(" %d open question%s ", open_count, open_count == 1 ? "" : "s");
    columns += console_glyph(kLeftTriangle);
    return columns;
}

// Shows the date flush with the right edge: "%*.24s" with the room left on the row, so
// a header too wide for the screen is followed by the date directly, and a negative
// room pads the date on its right.
void print_date(int header_columns) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[kDateTextBytes];
    write_date_text(local, date);
    const auto width = static_cast<std::int16_t>(screen_cols() - header_columns);
    console_print("%*.24s", static_cast<int>(width), date);
}

void print_rule() { console_glyphs(kHorizontalLine, screen_cols()); }

// Copies the text through a small buffer; false when a read yields nothing.
bool copy_text(const IndexRecord& record, std::FILE* pool_stream) {
    std::int16_t remaining = record.text_bytes;
    if (remaining <= 0) return true;  // nothing to copy, nothing to report
    // A negative position cannot be sought; reading on from wherever the stream stood
    // would show another question's text, so it counts as a text that cannot be read.
    if (std::fseek(pool_stream, record.text_offset, SEEK_SET) != 0) return false;
    std::array<char, kCopyBytes> buffer;
    while (remaining > 0) {
        const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(remaining), buffer.size());
        const std::size_t got = std::fread(buffer.data(), 1, wanted, pool_stream);
        if (got == 0) return false;
        console_pool_text(buffer.data(), got);
        remaining = static_cast<std::int16_t>(remaining - static_cast<std::int16_t>(got));
    }
    return true;
}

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

bool show_question(std::int16_t open_count, const IndexRecord& record, std::FILE* pool_stream) {
    clear_screen();
    print_date(print_header(open_count, record));
    print_rule();
    if (!copy_text(record, pool_stream)) {
        console_error("\n\n\aCan't read this question.\n\n");
        return false;
    }
    console_print("\n\n");
    return true;
}
