#include "poolconv/text_input.h"

#include <gtest/gtest.h>

#include "tests/poolconv/read_once.h"

using namespace std::string_literals;

namespace {

// The layout's reader, with its one fault in `problem` when it fails.
bool read_text_pool_once(std::string_view input, std::vector<Question>& questions, Problem& problem) {
    return read_once(read_text_pool, input, questions, problem);
}

TEST(TextHeader, TakesIdLetterAndReference) {
    const struct {
        std::string line;
        std::string id;
        char letter;
        std::string reference;
    } cases[] = {
        {"LAMP07 (C) [12.3]", "LAMP07", 'C', "12.3"},
        {"LAMP07 (C) [ [Fig. 3] ]", "LAMP07", 'C', "[Fig. 3]"},
        {"LAMP07 (C) []", "LAMP07", 'C', ""},
        {"LAMP07 (C)", "LAMP07", 'C', ""},
        {"  Q1   (c)  \t", "Q1", 'c', ""},
        {"Q1(Y)", "Q1", 'Y', ""},
        {"Q1 (B) [see (A)]", "Q1", 'B', "see (A)"},
        {"Q 1 (B)", "Q 1", 'B', ""},       // the blank is refused later, with the other ID rules
        {"(B)", "", 'B', ""},
    };
    for (const auto& c : cases) {
        TextHeader header;
        ASSERT_TRUE(parse_text_header(c.line, header)) << c.line;
        EXPECT_EQ(header.id, c.id) << c.line;
        EXPECT_EQ(header.answer_letter, c.letter) << c.line;
        EXPECT_EQ(header.reference, c.reference) << c.line;
    }
    for (const char* line : {"Q1 B", "Q1 (AB)", "Q1 (1)", "Q1 (B) text", "Q1 (B) [12.3", "", "~~"}) {
        TextHeader header;
        EXPECT_FALSE(parse_text_header(line, header)) << line;
    }
}

// The questions in a form that shows every field.
std::vector<std::string> read(const std::string& input) {
    std::vector<Question> questions;
    Problem problem;
    EXPECT_TRUE(read_text_pool_once(input, questions, problem)) << problem.line << ": " << problem.what;
    std::vector<std::string> shown;
    for (const auto& q : questions) {
        std::string s = std::to_string(q.line) + " " + q.id + " " + q.answer_letter + " " +
                        q.reference + "|" + q.text;
        for (const auto& a : q.answers) s += "|" + a;
        shown.push_back(s);
    }
    return shown;
}

TEST(TextInput, EndsAQuestionAtTildesABlankLineBeforeAHeaderOrTheEnd) {
    EXPECT_EQ(read("Q1 (B) [1.2]\nWhich unit?\nA. Volt\nB. Watt\n~~\n"
                   "Q2 (A)\nWhat is\nit?\nA. Yes\nB. No\n\n"
                   "Q3 (y)\nDraw it."),
              (std::vector<std::string>{"1 Q1 B 1.2|Which unit?\n|Volt|Watt",
                                        "6 Q2 A |What is\nit?\n|Yes|No",
                                        "12 Q3 Y |Draw it.\n"}));
}

TEST(TextInput, AcceptsCrLfByteOrderMarksAndBlankLinesBetweenQuestions) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(read(bom + "\r\n\r\nQ1 (A)\r\nText\r\nA. x\r\nB. y\r\n\r\n\r\n" + bom + "~~\r\n" + bom +
                   "Q2 (B)\r\nMore\r\nA. p\r\nB. q"),
              (std::vector<std::string>{"3 Q1 A |Text\n|x|y", "10 Q2 B |More\n|p|q"}));
}

TEST(TextInput, KeepsABlankLineInsideTheTextAndJoinsAnswerLines) {
    // One blank line stays in the text when no header line follows it; blank lines
    // among the answers separate nothing; a line that is no answer line carries on the
    // answer above it.
    EXPECT_EQ(read("Q1 (C)\n\nFirst part.\n\n\nSecond part.\nA. one\n\nB. two\n   and more\n"
                   "C. three\n\n continued\n"),
              (std::vector<std::string>{"1 Q1 C |First part.\n\nSecond part.\n|one|two and more|three continued"}));
}

TEST(TextInput, TakesAHeaderWithoutAnswersAsTheStartOfTheNextQuestion) {
    EXPECT_EQ(read("Q1 (Y)\nDraw it.\n\nQ2 (A)\nT\nA. x\nB. y\n"),
              (std::vector<std::string>{"1 Q1 Y |Draw it.\n", "4 Q2 A |T\n|x|y"}));
}

TEST(TextInput, ReportsWhereTheLayoutIsBroken) {
    const struct {
        std::string input;
        long line;
        std::string what;
    } cases[] = {
        {"Question pool 2024\nQ1 (A)\n", 1,
         "expected a header line such as `Q1 (A)', found `Question pool 2024'"},
        {"Q1 (A)\nT\nA. x\nC. y\n", 4, "answer line `C.' where `B.' was expected"},
        // A header line right after an answer line belongs to the answer; the answers of
        // the next question then show where the blank line is missing.
        {"Q1 (A)\nT\nA. x\nB. y\nQ2 (B)\nT2\nA. p\n", 7,
         "answer line `A.' where `C.' was expected; is `~~' or a blank line missing before a header line?"},
        {"Q1 (A)\nT\nA. x\x1B[2J\nB. y\n", 3, "control character 0x1B in this line"},
        {"Q1 (A)\nT\n\nA. x\nB. y\x7F\n", 5, "control character 0x7F in this line"},
        {"Q1 (A)\nT\xC2\x9B\n", 2, "control character 0x9B in this line"},
        {"Q1 (A)\nT\n\0\n"s, 3, "control character 0x00 in this line"},
    };
    for (const auto& c : cases) {
        std::vector<Question> questions;
        Problem problem;
        EXPECT_FALSE(read_text_pool_once(c.input, questions, problem)) << c.input;
        EXPECT_EQ(problem.line, c.line) << c.input;
        EXPECT_EQ(problem.what, c.what) << c.input;
    }
}

}  // namespace
