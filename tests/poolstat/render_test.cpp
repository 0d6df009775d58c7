#include "poolstat/render.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"
#include "tests/support/text.h"

namespace {

const std::string kFull = "\u2588";

TEST(ClosedBar, TwentyCellsInEighthsRoundedDown) {
    struct Case {
        std::int64_t closed, questions;
        std::string bar;
    };
    const Case cases[] = {
        {0, 3, ""},
        {0, 0, ""},
        {3, 3, repeat(kFull, 20)},
        {1, 2, repeat(kFull, 10)},
        {1, 3, repeat(kFull, 6) + "\u258B"},       // 53 eighths: 6 cells and 5/8
        {2, 3, repeat(kFull, 13) + "\u258E"},      // 106 eighths: 13 cells and 2/8
        {1, 160, "\u258F"},                        // exactly one eighth
        {1, 161, ""},                              // less than one eighth
        {159, 160, repeat(kFull, 19) + "\u2589"},  // one eighth short of full
    };
    for (const Case& c : cases)
        EXPECT_EQ(closed_bar(c.closed, c.questions), c.bar) << c.closed << "/" << c.questions;
}

TEST(Printable, KeepsPrintableAsciiAndEscapesTheRest) {
    EXPECT_EQ(printable("CAP 03"), "CAP 03");
    EXPECT_EQ(printable("A\x1B[2J"), "A\\x1B[2J");
    EXPECT_EQ(printable("E\xC3\xA9"), "E\\xC3\\xA9");
    EXPECT_EQ(printable("a\\b\x7F"), "a\\\\b\\x7F");
}

TEST(CsvField, QuotesOnlyWhatNeedsItAndKeepsTheBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"CAP", "CAP"},
        {"", ""},
        {"A,B", "\"A,B\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" T5", "\" T5\""},
        {"T5 ", "\"T5 \""},
        {"T 5", "T 5"},
        {"A\r\nB", "\"A\r\nB\""},
        {"A\tB", "\"A\tB\""},
        {"E\xC3\xA9", "E\xC3\xA9"},
    };
    for (const auto& [field, want] : cases) EXPECT_EQ(csv_field(field), want) << field;
}

Report report_of(const std::vector<std::pair<std::string, int>>& ids_and_answers) {
    std::vector<IndexRecord> records;
    for (const auto& [id, answered] : ids_and_answers) records.push_back(record_with(id, answered, answered, answered));
    return make_report(records, 5, 10);
}

TEST(RenderText, ColumnsStayAlignedWhateverTheNamesAndFiguresAre) {
    // A topic of ten escaped bytes (40 columns), a nameless topic, a wide negative figure.
    const Report report = report_of({{"\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C" "1", 1},
                                     {"42", -32768},
                                     {"CAP01", 7}});
    const std::vector<std::string> table = split_lines(render_text("p.idx", 5, report, false, false));
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0], "Index file `p.idx': 3 questions, cutoff 5");
    EXPECT_EQ(table[1], "");
    const std::size_t width = table[2].size();
    for (std::size_t i = 2; i < table.size(); ++i) EXPECT_EQ(table[i].size(), width) << table[i];
    EXPECT_EQ(table[4].rfind("\\x01\\x02", 0), 0u) << table[4];
    EXPECT_EQ(table[5].rfind("(no prefix) ", 0), 0u) << table[5];
    EXPECT_NE(table[5].find("-32768"), std::string::npos);
    EXPECT_EQ(table[8].rfind("(whole pool) ", 0), 0u);
}

TEST(RenderText, BarsFollowTheRowsThatHaveClosedQuestions) {
    const Report report = report_of({{"A1", 5}, {"A2", 0}, {"B1", 0}});
    const std::vector<std::string> table = split_lines(render_text("p.idx", 5, report, true, false));
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[4].substr(table[4].size() - 2 - 10 * kFull.size()), "  " + repeat(kFull, 10));
    EXPECT_EQ(table[5].find("\u2588"), std::string::npos) << "nothing closed, no bar";
    EXPECT_EQ(table[7].substr(table[7].size() - 6 * kFull.size() - 3), repeat(kFull, 6) + "\u258B");
}

TEST(RenderText, OneQuestionIsSingularAndTheWeakestListCanBeEmpty) {
    const std::string text = render_text("p.idx", 1, report_of({{"A1", 0}}), false, true);
    EXPECT_EQ(text.rfind("Index file `p.idx': 1 question, cutoff 1\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nNo question has been answered wrongly yet.\n"), std::string::npos) << text;
}

}  // namespace
