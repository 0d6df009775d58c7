#include "screens/question.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char kRightTriangle = 16, kLeftTriangle = 17, kHorizontalLine = 196;  // code page 437

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Writes the date flush with the right edge of a row whose first `used` columns are
// taken, as "%*.24s" does with the room left; only called when the date fits.
void write_date_at_right(FrameWriter& out, const char* date, int used) {
    const int room = out.cols() - used;
    out.print("%*.24s", room, date);
}

void write_drill_header(const QuestionModel& q, FrameWriter& out) {
    const int cols = out.cols();
    const int id = out.pool_columns(q.id);
    char counters[80];
    std::snprintf(counters, sizeof counters, "[%d/%d/%d]", q.answered, q.correct, q.in_row);
    char open[64];
    std::snprintf(open, sizeof open, " %d open question%s ", q.open, q.open == 1 ? "" : "s");
    const int full = id + 5 + length(counters) + 5 + 1 + length(open) + 1;
    if (full <= cols) {
        out.pool_text(q.id);
        out.print("     %s     ", counters);
        out.glyphs(kRightTriangle, 1);
        out.text(open);
        out.glyphs(kLeftTriangle, 1);
        if (full + 24 <= cols) write_date_at_right(out, q.date, full);
        out.finish_row();
        return;
    }
    char short_open[32];
    std::snprintf(short_open, sizeof short_open, " %d open ", q.open);
    char count[32];
    std::snprintf(count, sizeof count, "%d", q.open);
    out.pool_text(q.id);
    if (id + 2 + length(counters) + 2 + 1 + length(short_open) + 1 <= cols) {
        out.print("  %s  ", counters);
        out.glyphs(kRightTriangle, 1);
        out.text(short_open);
        out.glyphs(kLeftTriangle, 1);
    } else if (id + 1 + length(counters) + 1 + 1 + length(count) + 1 <= cols) {
        out.print(" %s ", counters);
        out.glyphs(kRightTriangle, 1);
        out.text(count);
        out.glyphs(kLeftTriangle, 1);
    } else {
        const int room = cols - id - 1;
        if (room > 0) out.print(" %.*s", room, counters);
    }
    out.finish_row();
}

void write_exam_header(const QuestionModel& q, FrameWriter& out) {
    const int cols = out.cols();
    const int id = out.pool_columns(q.id);
    const char* time = q.time_left.c_str();
    const bool timed = !q.time_left.empty();
    char middle[96];
    std::snprintf(middle, sizeof middle, "     Question %zu of %zu%s%s%s%s", q.number, q.count,
                  q.flagged ? "  FLAGGED" : "", timed ? "  " : "", time, timed ? " left" : "");
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "  %zu of %zu%s%s%s", q.number, q.count, q.flagged ? " FLAGGED" : "",
                  timed ? " " : "", time);
    char shortest[64];
    std::snprintf(shortest, sizeof shortest, " %zu/%zu%s%s%s", q.number, q.count, q.flagged ? " F" : "",
                  timed ? " " : "", time);
    out.pool_text(q.id);
    const int full = id + length(middle);
    if (full <= cols) {
        out.text(middle);
        if (full + 24 <= cols) write_date_at_right(out, q.date, full);
    } else if (id + length(shorter) <= cols) {
        out.text(shorter);
    } else {
        const int room = cols - id;
        if (room > 0) out.print("%.*s", room, shortest);
    }
    out.finish_row();
}

}  // namespace

void write_date_text(const std::tm& local, char (&text)[kDateTextBytes]) {
    static const char days[] = "SunMonTueWedThuFriSat";
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const int day = local.tm_wday >= 0 && local.tm_wday < 7 ? local.tm_wday : 0;
    const int month = local.tm_mon >= 0 && local.tm_mon < 12 ? local.tm_mon : 0;
    char full[64];
    std::snprintf(full, sizeof full, "%.3s %.3s %02d %02d:%02d:%02d %04d", days + 3 * day, months + 3 * month,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
    std::snprintf(text, sizeof text, "%.24s", full);
}

std::string format_date_text(const std::tm& local) {
    char date[kDateTextBytes];
    write_date_text(local, date);
    return date;
}

void local_date_text(std::time_t when, char (&text)[kDateTextBytes]) {
    std::tm local{};
    localtime_r(&when, &local);
    write_date_text(local, text);
}

void draw_question(const QuestionModel& q, Size, FrameWriter& out) {
    if (q.exam)
        write_exam_header(q, out);
    else
        write_drill_header(q, out);
    out.glyphs(kHorizontalLine, out.cols());
    out.pool_text(q.text);
    if (q.unreadable)
        out.error("\n\n\aCan't read this question.\n\n");
    else
        out.text("\n\n");
    out.begin_bottom();
    q.below.write_to(out);
}

int key_letter(Key key) {
    switch (key) {
        case Key::a: return 'A';
        case Key::b: return 'B';
        case Key::c: return 'C';
        case Key::d: return 'D';
        case Key::y: return 'Y';
        case Key::n: return 'N';
        case Key::x:
        case Key::end_of_input: return 'X';
        case Key::v: return 'V';
        case Key::enter: return 13;
        default: return 0;
    }
}
