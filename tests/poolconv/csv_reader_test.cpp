#include "poolconv/csv_reader.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// Every record of `input`, read one after the other; false at the first fault, which is
// the one problem the reader adds.
bool read_csv(const std::string& input, std::vector<CsvRecord>& records, Problem& problem) {
    CsvReader reader{input};
    CsvRecord record;
    std::vector<Problem> errors;
    for (;;) {
        switch (read_csv_record(reader, record, errors)) {
            case CsvRead::record: records.push_back(record); break;
            case CsvRead::end: EXPECT_TRUE(errors.empty()) << input; return true;
            case CsvRead::fault:
                EXPECT_EQ(errors.size(), 1u) << input;
                if (!errors.empty()) problem = errors.front();
                return false;
        }
    }
}

struct CsvCase {
    const char* name;
    std::string input;
    std::vector<Fields> records;
    std::vector<long> lines;  // where each record starts
};

TEST(CsvReader, ReadsTheCasesOfTheFormat) {
    const CsvCase cases[] = {
        {"plain, LF", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}},
        {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"quoted, no final line end", "a,\"b\"", {{"a", "b"}}, {1}},
        {"comma in quotes", "\"x,y\",z\n", {{"x,y", "z"}}, {1}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
        {"LF in quotes", "\"l1\nl2\",b\nnext,x\n", {{"l1\nl2", "b"}, {"next", "x"}}, {1, 3}},
        {"CR LF in quotes", "\"l1\r\nl2\",b\r\nc,d\r\n", {{"l1\r\nl2", "b"}, {"c", "d"}}, {1, 3}},
        {"empty fields", ",,\n", {{"", "", ""}}, {1}},
        {"empty quoted field", "\"\",x\n", {{"", "x"}}, {1}},
        {"comma at the very end", "a,", {{"a", ""}}, {1}},
        {"empty lines are no records", "a\n\n\r\nb\n\n", {{"a"}, {"b"}}, {1, 4}},
        {"quote inside an unquoted field", "5\" disk,b\n", {{"5\" disk", "b"}}, {1}},
        {"blanks are kept", " a , b \n", {{" a ", " b "}}, {1}},
        {"lone CR line ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"empty input", "", {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> records;
        Problem problem;
        ASSERT_TRUE(read_csv(c.input, records, problem)) << c.name << ": " << problem.what;
        ASSERT_EQ(records.size(), c.records.size()) << c.name;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].fields, c.records[i]) << c.name << ", record " << i;
            EXPECT_EQ(records[i].line, c.lines[i]) << c.name << ", record " << i;
        }
    }
}

TEST(CsvReader, KnowsTheLineWhereEachFieldStarts) {
    std::vector<CsvRecord> records;
    Problem problem;
    ASSERT_TRUE(read_csv("h\r\na,\"x\r\ny\r\n\",\"z\"\r\n", records, problem));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].field_lines, (std::vector<long>{2, 2, 4}));
}

TEST(CsvReader, RefusesBrokenQuotesWithTheirLine) {
    const struct {
        std::string input;
        long line;
        std::string what;
    } cases[] = {
        {"a,b\nc,\"never\nclosed\n", 2, "a quoted field is never closed"},
        {"x\n\"ab\"c,d\n", 2, "text after the closing quote of a field"},
        {"\"a\nb\" ,c\n", 2, "text after the closing quote of a field"},
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> records;
        Problem problem;
        EXPECT_FALSE(read_csv(c.input, records, problem)) << c.input;
        EXPECT_EQ(problem.line, c.line) << c.input;
        EXPECT_EQ(problem.what, c.what) << c.input;
    }
}

TEST(CsvReader, RefusesARecordOfMoreFieldsThanAPoolCouldUse) {
    const std::string most = std::string(kMaxCsvFields - 1, ',');
    std::vector<CsvRecord> records;
    Problem problem;
    ASSERT_TRUE(read_csv("a,b\n" + most + "\n", records, problem)) << problem.what;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].fields.size(), kMaxCsvFields);

    // Found where the record starts, however far its fields reach.
    records.clear();
    EXPECT_FALSE(read_csv("a,b\n\"x\ny\"," + most + "\n", records, problem));
    EXPECT_EQ(problem.line, 2);
    EXPECT_EQ(problem.what, "a record of more than 1000 fields");
}

}  // namespace
