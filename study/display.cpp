#include "study/display.h"

#include "console/console.h"
#include "screens/question_screen.h"

namespace {

constexpr unsigned char kRightTriangle = 16;  // code page 437
constexpr unsigned char kLeftTriangle = 17;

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

}  // namespace

bool show_question(std::int16_t open_count, const IndexRecord& record, std::FILE* pool_stream) {
    clear_screen();
    return show_question_body(print_header(open_count, record), record, pool_stream);
}
