// The question screen, shown in-process with standard output going to a file, where
// the console layer writes the program's bytes as they are.
#include "study/display.h"
#include "screens/question_screen.h"

#include <gtest/gtest.h>

#include <regex>

#include "console/console.h"
#include "tests/study/drill_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"

namespace {

const std::string kRule = "\u2500";

std::size_t columns(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

IndexRecord record_for(const std::string& id, int answered, int correct, int in_row) {
    IndexRecord record = record_with(id, answered, correct, in_row);
    record.answer_letter = 'A';
    return record;
}

CapturedOutput show(std::int16_t open_count, const IndexRecord& record, std::FILE* pool, unsigned short cols) {
    set_screen_cols(cols);
    return capture_output([&] { show_question(open_count, record, pool); });
}

TEST(FormatDateText, TwentyFourCharactersWithLeadingZeros) {
    std::tm local{};
    local.tm_wday = 0;
    local.tm_mon = 11;
    local.tm_mday = 20;
    local.tm_hour = 2;
    local.tm_min = 3;
    local.tm_sec = 4;
    local.tm_year = 2026 - 1900;
    EXPECT_EQ(format_date_text(local), "Sun Dec 20 02:03:04 2026");
    local.tm_wday = 6;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 23;
    local.tm_year = 1999 - 1900;
    EXPECT_EQ(format_date_text(local), "Sat Jan 05 23:03:04 1999");
}

TEST(ShowQuestion, HeaderDateAndRuleForEveryWidthOfRoomLeft) {
    TempDir dir;
    write_file(dir.file("pool.txt"), "Q\nThe text.\n");
    std::FILE* pool = std::fopen(dir.file("pool.txt").c_str(), "rb");
    ASSERT_TRUE(pool);
    struct WidthCase {
        IndexRecord record;
        std::int16_t open;
        unsigned short cols;
        std::size_t header_columns;
        std::string before_date, after_date;
    };
    const WidthCase cases[] = {
        // 43 columns on 80: 13 blanks push the date's last character into the last column.
        {record_for("T5C03", 3, 2, 1), 12, 80, 43, std::string(13, ' '), ""},
        {record_for("T5C03", 0, 0, 0), 1, 80, 41, std::string(15, ' '), ""},
        // Exactly 24 columns of room: no blank before the date.
        {record_for("ABCDEFGHIJ", 100, 99, 98), 10000, 79, 55, "", ""},
        // Too wide for the screen: the date follows directly.
        {record_for("ABCDEFGHIJ", 100, 99, 98), 10000, 40, 55, "", ""},
        // Room of -36: the date is padded on its right to 36 columns.
        {record_for("ABCDEFGHIJ", -32768, -32768, -32768), 32767, 30, 66, "", std::string(12, ' ')},
    };
    for (auto c : cases) {
        c.record.text_offset = 2;
        c.record.text_bytes = 10;
        const CapturedOutput output = show(c.open, c.record, pool, c.cols);
        const std::string plural = c.open == 1 ? "" : "s";
        const std::string header = record_id(c.record) + "     [" + std::to_string(c.record.times_answered) + "/" +
                                   std::to_string(c.record.times_correct) + "/" +
                                   std::to_string(c.record.correct_in_row) + "]     \u25BA " +
                                   std::to_string(c.open) + " open question" + plural + " \u25C4";
        ASSERT_EQ(columns(header), c.header_columns) << header;
        const std::regex shape(std::regex_replace(header, std::regex(R"([\[\]])"), R"(\$&)") + c.before_date +
                               "[A-Z][a-z]{2} [A-Z][a-z]{2} [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}" +
                               c.after_date + repeat(kRule, c.cols) + "The text\\.\n\n\n");
        EXPECT_TRUE(std::regex_match(output.out, shape)) << c.cols << " columns:\n" << output.out;
        EXPECT_EQ(output.err, "");
    }
    std::fclose(pool);
}

TEST(ShowQuestion, CopiesLongTextsWholeAndKeepsSplitCharacters) {
    // 1000 bytes go through the 512-byte buffer in two pieces; the character "é" sits on
    // the border between them and must come out whole.
    std::string text = std::string(511, 'x') + "\xC3\xA9" + std::string(486, 'y') + "\n";
    ASSERT_EQ(text.size(), 1000u);
    TempDir dir;
    write_file(dir.file("pool.txt"), "Q1 A\n" + text + "\n\n");
    std::FILE* pool = std::fopen(dir.file("pool.txt").c_str(), "rb");
    IndexRecord record = record_for("Q1", 0, 0, 0);
    record.text_offset = 5;
    record.text_bytes = 1000;
    const CapturedOutput output = show(1, record, pool, 80);
    ASSERT_GE(output.out.size(), text.size() + 2);
    EXPECT_EQ(output.out.substr(output.out.size() - text.size() - 2), text + "\n\n");
    EXPECT_EQ(output.err, "");
    std::fclose(pool);
}

TEST(ShowQuestion, TextsThatCannotBeReadAreReportedAndEmptyOnesAreNot) {
    TempDir dir;
    write_file(dir.file("pool.txt"), "Q1 A\nShort text.\n");
    std::FILE* pool = std::fopen(dir.file("pool.txt").c_str(), "rb");
    struct TextCase {
        std::int32_t offset;
        std::int16_t bytes;
        std::string tail;  // what ends standard output
        bool reported;
    };
    const TextCase cases[] = {
        {5, 500, "Short text.\n", true},            // the pool ends inside the text
        {4000, 10, repeat(kRule, 80), true},        // the text lies past the end
        {-8, 10, repeat(kRule, 80), true},          // a position that cannot be sought
        {5, 0, repeat(kRule, 80) + "\n\n", false},  // nothing to copy
        {5, -2, repeat(kRule, 80) + "\n\n", false},
    };
    for (const auto& c : cases) {
        IndexRecord record = record_for("Q1", 0, 0, 0);
        record.text_offset = c.offset;
        record.text_bytes = c.bytes;
        const CapturedOutput output = show(1, record, pool, 80);
        ASSERT_GE(output.out.size(), c.tail.size());
        EXPECT_EQ(output.out.substr(output.out.size() - c.tail.size()), c.tail) << c.offset << "/" << c.bytes;
        EXPECT_EQ(output.err, c.reported ? "\n\n\aCan't read this question.\n\n" : "") << c.offset << "/" << c.bytes;
    }
    std::fclose(pool);
}

}  // namespace
