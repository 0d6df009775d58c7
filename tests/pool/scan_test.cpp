#include "pool/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/records.h"
#include "tests/support/streams.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

struct Scan {
    ScanEnd status = ScanEnd::stopped;
    std::string index;   // the records' bytes, as indexer writes them
    std::string errors;  // the messages
    std::vector<IndexRecord> records;
};

Scan scan(const std::string& pool, std::size_t block_bytes = kPoolBlockBytes) {
    InputStream input(pool);
    LineReader reader(input.get(), block_bytes);
    CollectedRecords sink;
    Scan result;
    result.status = scan_pool(reader, sink, &result.errors);
    result.index = index_bytes(sink.records);
    result.records = sink.records;
    return result;
}

std::string join(const std::vector<std::string>& lines, const std::string& line_end) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + line_end;
    return bytes;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const std::vector<std::string> kThreeQuestionLines = {
    "Q001 B",
    "Which unit measures power?",
    "A. Volt B. Watt",
    "",
    "C. Ohm D. Farad",
    "",
    "",
    "Q002   c  ",
    "A fuse protects:",
    "A. the load B. the wiring",
    "C. the meter D. the switch",
    "",
    "",
    "",
    "Q003 y",
    "Draw the circuit of figure 3.",
};

TEST(ScanPool, ThreeQuestionsWithCrlfByteForByte) {
    const std::string pool = join(kThreeQuestionLines, "\r\n");
    ASSERT_EQ(pool.size(), 206u);
    const Scan result = scan(pool);
    EXPECT_EQ(result.status, ScanEnd::done);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(hex(result.index),
              "51 30 30 31 00 00 00 00 00 00 00 42 08 00 00 00 40 00 00 00 00 00 00 00 "
              "51 30 30 32 00 00 00 00 00 00 00 43 58 00 00 00 49 00 00 00 00 00 00 00 "
              "51 30 30 33 00 00 00 00 00 00 00 59 af 00 00 00 1f 00 00 00 00 00 00 00");
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(pool.substr(8, 64), "Which unit measures power?\r\nA. Volt B. Watt\r\n\r\nC. Ohm D. Farad\r\n");
    EXPECT_EQ(pool.substr(88, 73), "A fuse protects:\r\nA. the load B. the wiring\r\nC. the meter D. the switch\r\n");
    EXPECT_EQ(pool.substr(175), "Draw the circuit of figure 3.\r\n");
}

TEST(ScanPool, ThreeQuestionsWithLineFeeds) {
    const std::string pool = join(kThreeQuestionLines, "\n");
    ASSERT_EQ(pool.size(), 190u);
    const Scan result = scan(pool);
    EXPECT_EQ(result.status, ScanEnd::done);
    ASSERT_EQ(result.records.size(), 3u);
    const struct { const char* id; char letter; int offset, bytes; } want[] = {
        {"Q001", 'B', 7, 60}, {"Q002", 'C', 80, 70}, {"Q003", 'Y', 160, 30}};
    for (int i = 0; i < 3; ++i) {
        const IndexRecord& r = result.records[i];
        EXPECT_EQ(record_id(r), want[i].id);
        EXPECT_EQ(r.answer_letter, want[i].letter);
        EXPECT_EQ(r.text_offset, want[i].offset);
        EXPECT_EQ(r.text_bytes, want[i].bytes);
        EXPECT_EQ(r.times_answered, 0);
        EXPECT_EQ(r.times_correct, 0);
        EXPECT_EQ(r.correct_in_row, 0);
    }
}

struct HeaderCase {
    std::string header;  // the header line without its line feed
    ScanEnd status;
    std::string id;       // or the message when the status is not 0
    char letter;
};

TEST(ScanPool, HeaderLines) {
    const HeaderCase cases[] = {
        {"Q001 B", ScanEnd::done, "Q001", 'B'},
        {"Q001B", ScanEnd::done, "Q001", 'B'},
        {"Q001 b", ScanEnd::done, "Q001", 'B'},
        {"Q001 z", ScanEnd::done, "Q001", 'Z'},
        {"Q001 (B)", ScanEnd::done, "Q001 (B", ')'},
        {"  Q001 B", ScanEnd::done, "  Q001", 'B'},
        {"Q 01\t\v\fa \t", ScanEnd::done, "Q 01", 'A'},
        {"Q001 B\r", ScanEnd::done, "Q001", 'B'},
        {"Q001 b\0 hidden C"s, ScanEnd::done, "Q001", 'B'},
        {"Q\x80\xff" "1 \xe1", ScanEnd::done, "Q\x80\xff" "1", '\xe1'},
        {"Q001 \xa0", ScanEnd::done, "Q001", '\xa0'},
        {"Q001 1", ScanEnd::done, "Q001", '1'},
        {"Q001 `", ScanEnd::done, "Q001", '`'},
        {"Q001 {", ScanEnd::done, "Q001", '{'},
        {"ABCDEFGHIJ B", ScanEnd::done, "ABCDEFGHIJ", 'B'},
        {"ABCDEFGHIJK B", ScanEnd::id_too_long, "Question ID too long: `ABCDEFGHIJK'\n", 0},
        {"  ABCDEFGHI B", ScanEnd::id_too_long, "Question ID too long: `  ABCDEFGHI'\n", 0},
        {"B", ScanEnd::no_id, "Invalid question format: `B'\n", 0},
        {" \tB  ", ScanEnd::no_id, "Invalid question format: ` \tB  '\n", 0},
        {"\rB\r", ScanEnd::no_id, "Invalid question format: `B'\n", 0},
        // Control characters of the pool show as \xHH, so no escape sequence reaches the
        // terminal; the ID in the record keeps its bytes.
        {"\x1a", ScanEnd::no_id, "Invalid question format: `\\x1A'\n", 0},
        {"\x1b[2J\x7f B", ScanEnd::done, "\x1b[2J\x7f", 'B'},
        {"\t\x1b", ScanEnd::no_id, "Invalid question format: `\t\\x1B'\n", 0},
        {"\x1b]0;titles\a B", ScanEnd::id_too_long, "Question ID too long: `\\x1B]0;titles\\x07'\n", 0},
        {"\x1b[31mRED\x1b[0m B", ScanEnd::id_too_long, "Question ID too long: `\\x1B[31mRED\\x1B[0m'\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.header));
        const Scan result = scan(c.header + "\nText.\n");
        EXPECT_EQ(result.status, c.status);
        if (c.status != ScanEnd::done) {
            EXPECT_EQ(result.errors, c.id);
            EXPECT_EQ(result.index, "");
            continue;
        }
        EXPECT_EQ(result.errors, "");
        ASSERT_EQ(result.records.size(), 1u);
        EXPECT_EQ(record_id(result.records[0]), c.id);
        EXPECT_EQ(result.records[0].answer_letter, c.letter);
        EXPECT_EQ(result.records[0].text_offset, static_cast<int>(c.header.size() + 1));
        EXPECT_EQ(result.records[0].text_bytes, 6);
    }
}

TEST(ScanPool, AByteOrderMarkStartsTheFileNotItsFirstId) {
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        std::string pool;
        ScanEnd status;
        std::vector<std::string> ids;
        int first_offset;  // where the first text starts, counting the mark's bytes
    } cases[] = {
        {"before the first header", mark + "OHM01 B\nText.\n", ScanEnd::done, {"OHM01"}, 11},
        {"with CR LF line ends", mark + "OHM01 B\r\nText.\r\n", ScanEnd::done, {"OHM01"}, 12},
        {"on a blank line of its own", mark + "\r\n\nOHM01 B\nText.\n", ScanEnd::done, {"OHM01"}, 14},
        {"alone", mark, ScanEnd::done, {}, 0},
        {"elsewhere: part of the ID", "OHM01 A\nOne.\n\n\n" + mark + "OHM02 B\nTwo.\n", ScanEnd::done,
         {"OHM01", mark + "OHM02"}, 8},
        {"twice: the second is the ID's", mark + mark + "OHM1 B\nText.\n", ScanEnd::done, {mark + "OHM1"}, 13},
        // Carriage returns are no part of a line as it is examined, wherever they stand.
        {"after carriage returns", "\r\r" + mark + "OHM01 B\nText.\n", ScanEnd::done, {"OHM01"}, 13},
        {"with a carriage return inside", "\xEF\r\xBB\xBFOHM01 B\nText.\n", ScanEnd::done, {"OHM01"}, 12},
        {"before a header without an ID", mark + "  B\nText.\n", ScanEnd::no_id, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scan result = scan(c.pool);
        EXPECT_EQ(result.status, c.status);
        std::vector<std::string> ids;
        for (const IndexRecord& r : result.records) ids.push_back(record_id(r));
        EXPECT_EQ(ids, c.ids);
        if (c.status == ScanEnd::no_id) {
            EXPECT_EQ(result.errors, "Invalid question format: `  B'\n");
        }
        if (!result.records.empty()) {
            EXPECT_EQ(result.records[0].text_offset, c.first_offset);
        }
        // The same whatever the blocks the pool is read in: the mark may be split by them.
        for (const std::size_t block_bytes : {1, 2, 4}) {
            const Scan in_pieces = scan(c.pool, block_bytes);
            EXPECT_EQ(in_pieces.status, result.status) << block_bytes;
            EXPECT_EQ(in_pieces.index, result.index) << block_bytes;
        }
    }
}

// The scan's records and its warning, if any.
Scan scan_warning(const std::string& pool, std::string& warning) {
    InputStream input(pool);
    LineReader reader(input.get());
    CollectedRecords sink;
    Scan result;
    result.status = scan_pool(reader, sink, &result.errors, &warning);
    result.records = sink.records;
    return result;
}

TEST(ScanPool, WarnsOnceOfAHeaderWithALetterNoneCanGrade) {
    const std::string after = "\nText.\n";
    const struct {
        std::string pool;
        std::string warning;
    } cases[] = {
        {"OHM01 B" + after, ""},
        {"OHM01 y" + after, ""},
        {"OHM01 d" + after, ""},
        {"SAFE04" + after, "Warning: line 1: `SAFE04' has no answer letter A to D or Y; it is taken as ID `SAFE0' with letter `4'\n"},
        {"OHM01 A\nOne.\n\n\r\n\nOHM1\r\nTwo.\n\n\nOHM02 (B)  " + after,
         "Warning: line 6: `OHM1' has no answer letter A to D or Y; it is taken as ID `OHM' with letter `1'\n"},
        {"OHM01 (B)  \t" + after,
         "Warning: line 1: `OHM01 (B)' has no answer letter A to D or Y; it is taken as ID `OHM01 (B' with letter `)'\n"},
        {"OHM01 n" + after, "Warning: line 1: `OHM01 n' has no answer letter A to D or Y; it is taken as ID `OHM01' with letter `N'\n"},
        {"\xEF\xBB\xBF\n\nQ1" + after, "Warning: line 3: `Q1' has no answer letter A to D or Y; it is taken as ID `Q' with letter `1'\n"},
        {"OHM01 \x1b" + after,
         "Warning: line 1: `OHM01 \\x1B' has no answer letter A to D or Y; it is taken as ID `OHM01' with letter `\\x1B'\n"},
        // Told even when the scan stops at a fault after it.
        {"Q1" + after + "\n\n  B\nNo ID.\n",
         "Warning: line 1: `Q1' has no answer letter A to D or Y; it is taken as ID `Q' with letter `1'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.pool));
        std::string warning;
        const Scan warned = scan_warning(c.pool, warning);
        EXPECT_EQ(warning, c.warning);
        // The records are what they are without a warning asked for.
        const Scan plain = scan(c.pool);
        EXPECT_EQ(warned.status, plain.status);
        ASSERT_EQ(warned.records.size(), plain.records.size());
        for (std::size_t i = 0; i < plain.records.size(); ++i)
            EXPECT_EQ(encode_record(warned.records[i]), encode_record(plain.records[i]));
    }
}

struct Question {
    std::string id;
    char letter;
    std::string text;
};

struct ShapeCase {
    const char* name;
    std::string pool;
    std::vector<Question> questions;
};

TEST(ScanPool, WhereTextsBeginAndEnd) {
    const std::string two = "Q1 A\nOne.\n", second = "Q2 B\nTwo.\n";
    const ShapeCase cases[] = {
        {"empty pool", "", {}},
        {"blank lines only", "\n \n\t\r\n\f\v\n", {}},
        {"no blank line between", two + second, {{"Q1", 'A', "One.\nQ2 B\nTwo.\n"}}},
        {"one blank line joins two questions", two + "\n" + second,
         {{"Q1", 'A', "One.\n\nQ2 B\nTwo.\n"}}},
        {"two blank lines part them", two + "\n\n" + second,
         {{"Q1", 'A', "One.\n"}, {"Q2", 'B', "Two.\n"}}},
        {"three blank lines part them too", two + "\n\n\n" + second,
         {{"Q1", 'A', "One.\n"}, {"Q2", 'B', "Two.\n"}}},
        {"blank lines may hold blanks", two + " \t\n\f\v\r\n" + second,
         {{"Q1", 'A', "One.\n"}, {"Q2", 'B', "Two.\n"}}},
        {"a line that starts with NUL is blank", two + "\n\0junk\n"s + second,
         {{"Q1", 'A', "One.\n"}, {"Q2", 'B', "Two.\n"}}},
        {"a byte 0xA0 is not blank", two + "\n\xa0\n\n" + second,
         {{"Q1", 'A', "One.\n\n\xa0\n\nQ2 B\nTwo.\n"}}},
        {"blank lines before, after and inside", "\n\n\nQ1 A\n\nOne.\n\nMore.\n\n\n\n\n",
         {{"Q1", 'A', "\nOne.\n\nMore.\n"}}},
        {"last line without line feed", "Q1 A\nOne.\n\nTwo.", {{"Q1", 'A', "One.\n\nTwo."}}},
        {"one trailing blank line is not text", "Q1 A\nOne.\n  \n", {{"Q1", 'A', "One.\n"}}},
        {"0x1A right after text is text", "Q1 A\nOne.\n\x1a", {{"Q1", 'A', "One.\n\x1a"}}},
        {"CRs stay in the text", "Q1 A\r\nOne\r.\r\n\r\n\r\n", {{"Q1", 'A', "One\r.\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scan result = scan(c.pool);
        EXPECT_EQ(result.status, ScanEnd::done);
        EXPECT_EQ(result.errors, "");
        ASSERT_EQ(result.records.size(), c.questions.size());
        for (std::size_t i = 0; i < c.questions.size(); ++i) {
            const IndexRecord& r = result.records[i];
            EXPECT_EQ(record_id(r), c.questions[i].id);
            EXPECT_EQ(r.answer_letter, c.questions[i].letter);
            EXPECT_EQ(c.pool.substr(r.text_offset, r.text_bytes), c.questions[i].text);
        }
    }
}

struct FailureCase {
    const char* name;
    std::string pool;
    ScanEnd status;
    std::string message;
    std::size_t records_before;
};

TEST(ScanPool, FailuresKeepTheRecordsBefore) {
    const std::string first = "Q1 A\nOne.\n\n\n";
    const FailureCase cases[] = {
        {"header at the end of the file", first + "Q2 B", ScanEnd::no_text, "No question specified: `Q2'\n", 1},
        {"header and two blank lines", first + "Q2 B\n\n\nQ3 C\nThree.\n", ScanEnd::no_text,
         "No question specified: `Q2'\n", 1},
        {"text of NUL lines only", first + "Q2 B\n\0x\n\0y\n"s, ScanEnd::no_text,
         "No question specified: `Q2'\n", 1},
        {"0x1A alone after two blank lines", first + "\x1a", ScanEnd::no_id,
         "Invalid question format: `\\x1A'\n", 1},
        {"lone letter", first + "  c\nText.\n", ScanEnd::no_id, "Invalid question format: `  c'\n", 1},
        {"ID of 11 bytes", first + "Q2345678901 B\nText.\n", ScanEnd::id_too_long,
         "Question ID too long: `Q2345678901'\n", 1},
        {"long header line", first + std::string(600, 'h') + "\nText.\n", ScanEnd::line_too_long,
         ">> Input line too long:  It starts with:\n>> " + std::string(511, 'h') + "\n", 1},
        {"long text line", first + "Q2 B\n" + std::string(512, 't') + "\n", ScanEnd::line_too_long,
         ">> Input line too long:  It starts with:\n>> " + std::string(511, 't') + "\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Scan result = scan(c.pool);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.errors, c.message);
        ASSERT_EQ(result.records.size(), c.records_before);
        EXPECT_EQ(result.index.size(), c.records_before * kRecordBytes);
        if (c.records_before > 0) {
            EXPECT_EQ(record_id(result.records[0]), "Q1");
        }
    }
}

// A text of exactly `bytes` bytes in lines of at most 100 bytes.
std::string text_of(std::size_t bytes) {
    std::string text;
    while (bytes - text.size() > 100) text += std::string(99, 'x') + "\n";
    text += std::string(bytes - text.size() - 1, 'y') + "\n";
    return text;
}

TEST(ScanPool, TextLengthLimit) {
    const std::string longest = text_of(32767);
    ASSERT_EQ(longest.size(), 32767u);
    Scan result = scan("Q1 A\n" + longest + "\n\nQ2 B\n" + text_of(32768));
    EXPECT_EQ(result.status, ScanEnd::text_too_long);
    EXPECT_EQ(result.errors, "Question text too long: `Q2'\n");
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].text_bytes, 32767);
}

TEST(ScanPool, AFailedReadStopsTheScanBeforeAnyQuestionItTouches) {
    for (const std::string& line_end : {"\n"s, "\r\n"s}) {
        const std::string pool = join(kThreeQuestionLines, line_end);
        const Scan whole = scan(pool);
        ASSERT_EQ(whole.records.size(), 3u);
        // Where the scan of each question ends: after the second blank line that follows
        // its text. The last one ends only at the end of the file, which a failing read
        // never shows.
        const std::size_t ends[] = {pool.find("Q002"), pool.find("Q003") - line_end.size(), SIZE_MAX};
        for (std::size_t block : {1u, 7u, 64u, 4096u}) {
            for (std::size_t good = 0; good <= pool.size(); ++good) {
                SCOPED_TRACE("block " + std::to_string(block) + ", read fails after byte " + std::to_string(good));
                FailingInputStream failing(pool, good);
                std::FILE* stream = failing.get();
                ASSERT_NE(stream, nullptr);
                LineReader reader(stream, block);
                CollectedRecords sink;
                std::string err;
                EXPECT_EQ(scan_pool(reader, sink, &err), ScanEnd::read_error);
                EXPECT_EQ(reader.read_error, EIO);
                EXPECT_EQ(err, "");
                // The questions read whole from the blocks before the failed read, no more.
                const std::size_t read_whole = good / block * block;
                std::size_t expected = 0;
                while (expected < 3 && ends[expected] <= read_whole) ++expected;
                ASSERT_EQ(sink.records.size(), expected);
                for (std::size_t i = 0; i < expected; ++i)
                    EXPECT_EQ(hex(index_bytes({sink.records[i]})),
                              hex(whole.index.substr(i * kRecordBytes, kRecordBytes)));
            }
        }
    }
}

TEST(ScanPool, RefusesTheQuestionAfterTheMostAnIndexHolds) {
    std::string pool;
    for (int i = 0; i < 32767; ++i) pool += "Q" + std::to_string(i) + " A\nText.\n\n\n";
    Scan result = scan(pool);
    EXPECT_EQ(result.status, ScanEnd::done) << result.errors;
    EXPECT_EQ(result.records.size(), 32767u);

    result = scan(pool + "\n\nQ32767 B\nOne too many.\n\n\nQ32768 C\nNever reached.\n");
    EXPECT_EQ(result.status, ScanEnd::too_many_questions);
    EXPECT_EQ(result.errors, "Too many questions (more than 32767): `Q32767'\n");
    ASSERT_EQ(result.records.size(), 32767u);
    EXPECT_EQ(record_id(result.records.back()), "Q32766");
}

// Takes `room` records, then refuses the next with a reason of its own; its finish
// fails when `finish_fails`.
struct Refusing final : QuestionSink {
    Refusing(std::size_t room, bool finish_fails) : room(room), finish_fails(finish_fails) {}
    bool take(const IndexRecord&, std::string* err) override {
        if (taken == room) {
            *err = "no room\n";
            return false;
        }
        ++taken;
        return true;
    }
    bool finish(std::string* err) override {
        if (finish_fails) *err = "cannot finish\n";
        return !finish_fails;
    }
    std::size_t room;
    bool finish_fails;
    std::size_t taken = 0;
};

TEST(ScanPool, ASinkThatRefusesOrCannotFinishEndsTheScanWithItsOwnReason) {
    const std::string three = join(kThreeQuestionLines, "\n");
    const std::string fault = "Q1 A\nOne.\n\n\nQ2 B\n";
    const struct {
        std::string pool;
        std::size_t room;
        bool finish_fails;
        ScanEnd end;
        std::string err;
        std::size_t taken;
    } cases[] = {
        {three, 9, false, ScanEnd::done, "", 3},
        {three, 1, false, ScanEnd::stopped, "no room\n", 1},
        {three, 9, true, ScanEnd::stopped, "cannot finish\n", 3},
        {three, 1, true, ScanEnd::stopped, "cannot finish\n", 1},
        {fault, 9, false, ScanEnd::no_text, "No question specified: `Q2'\n", 1},
        // A sink that takes each record at once must still hear of the fault further on.
        {fault, 9, true, ScanEnd::stopped, "cannot finish\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + (c.finish_fails ? ", finish fails" : "") + ": " + c.pool);
        InputStream input(c.pool);
        LineReader reader(input.get());
        Refusing sink(c.room, c.finish_fails);
        std::string err;
        EXPECT_EQ(scan_pool(reader, sink, &err), c.end);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(sink.taken, c.taken);
    }
}

}  // namespace
