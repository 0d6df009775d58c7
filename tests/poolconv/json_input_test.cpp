#include "poolconv/json_input.h"

#include <gtest/gtest.h>

#include "tests/poolconv/read_once.h"

namespace {

// The layout's reader, with its one fault in `problem` when it fails.
bool read_json_pool_once(std::string_view input, std::vector<Question>& questions, Problem& problem) {
    return read_once(read_json_pool, input, questions, problem);
}

TEST(JsonInput, TakesTheMembersItKnowsAndNothingElse) {
    std::vector<Question> questions;
    Problem problem;
    ASSERT_TRUE(read_json_pool_once("\xEF\xBB\xBF[{\"ID\": 17, \"Question\": \"Line one\\r\\nline two\", "
                               "\"answers\": [\"x\", \"y\"], \"correct\": 1, \"extra\": {\"a\": [1]}, "
                               "\"refs\": null},"
                               " {\"id\": \" Q2 \", \"question\": \"T\", \"selfgraded\": true}]",
                               questions, problem))
        << problem.what;
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].line, 1);
    EXPECT_EQ(questions[0].id, "17");
    EXPECT_EQ(questions[0].text, "Line one\nline two");
    EXPECT_EQ(questions[0].answers, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(questions[0].answer_letter, 'B');
    EXPECT_EQ(questions[0].reference, "");
    EXPECT_EQ(questions[1].line, 2);
    EXPECT_EQ(questions[1].id, "Q2");
    EXPECT_TRUE(questions[1].self_graded);
    EXPECT_TRUE(questions[1].answers.empty());
}

TEST(JsonInput, ReportsASyntaxErrorAtItsLine) {
    const struct {
        std::string input;
        long line;
    } cases[] = {
        {"[\n{\"id\": \"Q1\",\n \"question\": \"T\" \"answers\": []}\n]", 3},
        {"[{\"id\": \"Q1\"}", 1},
        {"[{\"id\": \"Q1\", \"question\": \"\xFF\"}]", 1},  // JSON is UTF-8
        {"", 1},
        {"[{\"id\": \"Q1\",\n \"correct\": 1e999}]", 2},  // too large for any number
    };
    for (const auto& c : cases) {
        std::vector<Question> questions;
        Problem problem;
        EXPECT_FALSE(read_json_pool_once(c.input, questions, problem)) << c.input;
        EXPECT_EQ(problem.line, c.line) << c.input;
        // The rest is the parser's own wording.
        EXPECT_EQ(problem.what.rfind("not valid JSON: ", 0), 0u) << problem.what;
        EXPECT_EQ(problem.what.find("json.exception"), std::string::npos) << problem.what;
    }
}

TEST(JsonInput, ASyntaxErrorQuotesNoControlCharacter) {
    std::vector<Question> questions;
    Problem problem;
    // A C1 control (CSI, U+009B) and then a byte that is not UTF-8, read in one token.
    EXPECT_FALSE(read_json_pool_once("[\"2J\xc2\x9b\x81", questions, problem));
    EXPECT_EQ(problem.what.find("\xc2\x9b"), std::string::npos) << problem.what;
    EXPECT_NE(problem.what.find("'\"2J<U+009B>\x81'"), std::string::npos) << problem.what;
}

TEST(JsonInput, ReportsOtherFaultsAtTheRecord) {
    const struct {
        std::string input;
        long line;
        std::string what;
    } cases[] = {
        {"{\"questions\": []}", 0, "the file is not an array of questions"},
        {"[{\"id\": \"Q1\"}, [\"Q2\"]]", 2, "the record is not an object"},
        {"[{\"id\": [1]}]", 1, "`id' is neither a string nor a whole number"},
        {"[{\"id\": \"Q1\", \"question\": 5}]", 1, "`question' is not a string"},
        {"[{\"id\": \"Q1\", \"answers\": \"A\"}]", 1, "`answers' is not an array of strings"},
        {"[{\"id\": \"Q1\", \"answers\": [\"x\", 2]}]", 1, "`answers' is not an array of strings"},
        {"[{\"id\": \"Q1\", \"answer\": \"BC\"}]", 1, "`answer' holds `BC', not an answer letter"},
        {"[{\"id\": \"Q1\", \"correct\": 4}]", 1, "`correct' holds 4, not an answer from 0 to 3"},
        {"[{\"id\": \"Q1\", \"correct\": -1}]", 1, "`correct' holds -1, not an answer from 0 to 3"},
        {"[{\"id\": \"Q1\", \"correct\": 18446744073709551615}]", 1,
         "`correct' holds 18446744073709551615, not an answer from 0 to 3"},
        {"[{\"id\": \"Q1\", \"correct\": \"1\"}]", 1, "`correct' is not a whole number"},
        {"[{\"id\": \"Q1\", \"answer\": \"b\", \"correct\": 2}]", 1,
         "the answer is given as `B' and, in `correct', as `C'"},
        {"[{\"id\": \"Q1\", \"selfgraded\": \"yes\"}]", 1, "`selfgraded' is neither true nor false"},
        {"[{\"id\": \"Q1\", \"Id\": \"Q2\"}]", 1, "`id' is given twice"},
        {"[{\"id\": \"Q1\"}, {\"id\": \"Q2\", \"question\": \"\\u001b[2J\"}]", 2,
         "control character 0x1B in `question'"},
    };
    for (const auto& c : cases) {
        std::vector<Question> questions;
        Problem problem;
        EXPECT_FALSE(read_json_pool_once(c.input, questions, problem)) << c.input;
        EXPECT_EQ(problem.line, c.line) << c.input;
        EXPECT_EQ(problem.what, c.what) << c.input;
    }
}

TEST(JsonInput, RefusesNestingPastTheBoundAtTheLineWhereItGoesTooDeep) {
    const std::string record = "{\"id\": \"Q1\", \"question\": \"T\", \"answers\": [\"x\", \"y\"], \"correct\": 0,\n";
    const auto nested = [&](int brackets, const std::string& after) {
        // The array of records and a record are two levels; an ignored member adds the rest.
        return "[\n" + record + "\"extra\": \"[{\",\n\"deep\": " + std::string(brackets, '[') + "\n" +
               std::string(brackets, ']') + after;
    };
    std::vector<Question> questions;
    Problem problem;
    EXPECT_TRUE(read_json_pool_once(nested(kMaxJsonDepth - 2, "}]"), questions, problem)) << problem.what;
    EXPECT_EQ(questions.size(), 1u);
    const struct {
        const char* what;
        std::string input;
    } cases[] = {
        {"one level too deep", nested(kMaxJsonDepth - 1, "}]")},
        {"far too deep, never closed", "[\n" + record + "\"extra\": \"[{\",\n\"deep\": " + std::string(1000000, '[')},
        {"too deep before a syntax error", nested(kMaxJsonDepth - 1, "}]x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        EXPECT_FALSE(read_json_pool_once(c.input, questions, problem));
        EXPECT_EQ(problem.line, 4);
        EXPECT_EQ(problem.what, "arrays and objects nested more than 16 levels deep; a pool needs 3");
    }
    // A syntax error before the deep place is the one reported.
    EXPECT_FALSE(read_json_pool_once("[1,,\n" + std::string(100, '['), questions, problem));
    EXPECT_EQ(problem.line, 1);
    EXPECT_EQ(problem.what.rfind("not valid JSON: ", 0), 0u) << problem.what;
}

TEST(JsonInput, ASyntaxErrorAnywhereComesBeforeAFaultOfARecord) {
    std::vector<Question> questions;
    Problem problem;
    EXPECT_FALSE(read_json_pool_once("[{\"id\": [1]},\n{\"id\": \"Q2\"}\n,]", questions, problem));
    EXPECT_EQ(problem.line, 3);
    EXPECT_EQ(problem.what.rfind("not valid JSON: ", 0), 0u) << problem.what;
}

}  // namespace
