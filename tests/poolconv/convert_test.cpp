#include "poolconv/convert.h"

#include <gtest/gtest.h>

#include "tests/poolconv/pool_check.h"
#include "tests/poolconv/three_layouts.h"

namespace {

std::string convert(Layout layout, const std::string& input, std::size_t width = 79) {
    Conversion result;
    EXPECT_TRUE(convert_pool(layout, input, width, result));
    for (const auto& e : result.errors) ADD_FAILURE() << e.line << ": " << e.what;
    return result.pool;
}

TEST(Convert, TheSameQuestionsInEveryLayoutGiveTheSamePool) {
    const std::string from_text = convert(Layout::Text, three_layouts::kText);
    EXPECT_EQ(from_text, three_layouts::kPool);
    EXPECT_EQ(convert(Layout::Csv, three_layouts::kCsv), from_text);
    EXPECT_EQ(convert(Layout::Json, three_layouts::kJson), from_text);
    EXPECT_EQ(pool_format_fault(from_text, 79), "");
}

TEST(Convert, KeepsThePoolFormatAtEveryWidth) {
    for (std::size_t width : {10, 20, 33, 79, 120, 511}) {
        const std::string pool = convert(Layout::Csv, three_layouts::kCsv, width);
        EXPECT_EQ(pool_format_fault(pool, width), "") << "width " << width;
        const std::vector<PoolBlock> blocks = split_pool(pool);
        ASSERT_EQ(blocks.size(), 5u) << "width " << width;
        EXPECT_EQ(blocks[0].id, "UNIT01");
        EXPECT_EQ(blocks[2].letter, 'Y');
        EXPECT_EQ(blocks[4].letter, 'D');
    }
}

struct Fault {
    Layout layout;
    std::string input;
    std::vector<std::string> errors;  // "LINE: what"
};

std::vector<std::string> errors_of(Layout layout, const std::string& input) {
    Conversion result;
    EXPECT_FALSE(convert_pool(layout, input, 79, result)) << input;
    EXPECT_TRUE(result.pool.empty());
    std::vector<std::string> shown;
    for (const auto& e : result.errors) shown.push_back(std::to_string(e.line) + ": " + e.what);
    return shown;
}

const std::string kCsvHeader = "id,question,a,b,c,d,answer\n";

TEST(Convert, RefusesEveryBrokenQuestionWithItsPlace) {
    const Fault faults[] = {
        // No ID, and an ID too long or with a blank.
        {Layout::Text, "(B)\nT\nA. x\nB. y\n", {"1: question without an ID"}},
        {Layout::Csv, kCsvHeader + " ,T,x,y,,,B\n", {"2: question without an ID"}},
        {Layout::Json, R"([{"id": "", "question": "T", "answers": ["x", "y"], "answer": "B"}])",
         {"1: question without an ID"}},
        {Layout::Text, "ABCDEFGHIJK (B)\nT\nA. x\nB. y\n", {"1: ID `ABCDEFGHIJK' is longer than 10 bytes"}},
        {Layout::Csv, kCsvHeader + "Q\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4,T,x,y,,,B\n",
         {"2: ID `Q\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4' is longer than 10 bytes"}},
        {Layout::Text, "Q 1 (B)\nT\nA. x\nB. y\n", {"1: ID `Q 1' holds a blank"}},
        {Layout::Json, R"([{"id": "Q\t1", "question": "T", "answers": ["x", "y"], "answer": "B"}])",
         {"1: ID `Q\t1' holds a blank"}},
        // An answer letter that names no answer line.
        {Layout::Text, "Q1 (D)\nT\nA. x\nB. y\nC. z\n",
         {"1: answer letter `D' of question `Q1' is not one of its answers A to C"}},
        {Layout::Csv, "id,question,a,b,c,d,correct\nQ1,T,x,y,z,,3\n",
         {"2: answer letter `D' of question `Q1' is not one of its answers A to C"}},
        {Layout::Json, R"([{"id": "Q1", "question": "T", "answers": ["x", "y"], "answer": "N"}])",
         {"1: answer letter `N' of question `Q1' is not one of its answers A to B"}},
        {Layout::Csv, kCsvHeader + "Q1,T,x,y,,,\n", {"2: question `Q1' has no answer letter"}},
        // No text, or too few or too many answers.
        {Layout::Text, "Q1 (A)\nA. x\nB. y\n", {"1: question `Q1' has no text"}},
        {Layout::Csv, kCsvHeader + "Q1,\" \r\n \",x,y,,,A\n", {"2: question `Q1' has no text"}},
        {Layout::Json, R"([{"id": "Q1", "answers": ["x", "y"], "answer": "A"}])", {"1: question `Q1' has no text"}},
        {Layout::Text, "Q1 (A)\nT\nA. x\n", {"1: question `Q1' has fewer than two answers"}},
        {Layout::Csv, kCsvHeader + "Q1,T,x,,,,A\n", {"2: question `Q1' has fewer than two answers"}},
        {Layout::Json, R"([{"id": "Q1", "question": "T", "answers": [], "answer": "A"}])",
         {"1: question `Q1' has fewer than two answers"}},
        {Layout::Text, "Q1 (A)\nT\nA. v\nB. w\nC. x\nD. y\nE. z\n", {"1: question `Q1' has more than four answers"}},
        {Layout::Csv, kCsvHeader + "Q1,T,x,,z,,A\n", {"2: answer B of question `Q1' is empty"}},
        {Layout::Json, R"([{"id": "Q1", "question": "T", "answers": ["x", " "], "answer": "A"}])",
         {"1: answer B of question `Q1' is empty"}},
        // Every broken question is reported, not only the first.
        {Layout::Text, "Q1 (A)\nT\nA. x\n\nQ2 (C)\nT\nA. x\nB. y\n\nQ3 (A)\nT\nA. x\nB. y\n",
         {"1: question `Q1' has fewer than two answers",
          "5: answer letter `C' of question `Q2' is not one of its answers A to B"}},
        // Faults of the whole file.
        {Layout::Text, "\n\n~~\n", {"0: no questions found"}},
        {Layout::Csv, kCsvHeader, {"0: no questions found"}},
        {Layout::Json, "[]", {"0: no questions found"}},
        {Layout::Csv, "question,a,b,answer\n", {"1: no column `id' in the header row"}},
        {Layout::Csv, "id,a,b,answer\n", {"1: no column `question' in the header row"}},
        {Layout::Csv, "id;question;a;b;answer\n",
         {"1: no column `id' in the header row; columns must be separated by commas"}},
        {Layout::Csv, "id,question,a,b\n",
         {"1: no column `answer', `correct_letter' or `correct' for the right answer in the header row"}},
        {Layout::Csv, "id,question,A,a,answer\n", {"1: the column `a' is named twice"}},
        {Layout::Csv, kCsvHeader + "Q1,T,x,y,,,A,surplus\n", {"2: the record has 8 fields, the header row names 7"}},
        {Layout::Csv, kCsvHeader + "Q1,T,x,y,,,A\nQ2,\"T\n\x1B[31m\",x,y,,,A\n",
         {"4: control character 0x1B in column `question'"}},
        {Layout::Csv, "id,question,a,b,selfgraded\nQ1,T,x,y,maybe\n", {"2: `selfgraded' holds `maybe', neither yes nor no"}},
        {Layout::Csv, "id,question,a,b,correct\nQ1,T,x,y,B\n", {"2: `correct' holds `B', not an answer from 0 to 3"}},
        // A value quoted in a message cannot bring an escape sequence along.
        {Layout::Csv, "id,question,a,b,selfgraded\nQ1,T,x,y,\x1B]0;x\a\n", {"2: control character 0x1B in column `selfgraded'"}},
        {Layout::Csv, "id,question,a,b,answer\nQ1,T,x,y,\x1B[2J\n", {"2: control character 0x1B in column `answer'"}},
        // What no pool line can hold.
        {Layout::Text, "Q1 (A)\nT " + std::string(600, 'x') + "\nA. x\nB. y\n",
         {"1: question `Q1': a word of 600 bytes does not fit on a pool line of 511 bytes: xxxxxxxxxxxxxxxxxxxx..."}},
    };
    for (const auto& f : faults) EXPECT_EQ(errors_of(f.layout, f.input), f.errors) << f.input;
}

TEST(Convert, WarnsOfAnIdUsedTwiceAndStillConverts) {
    for (const auto& [layout, input, where] : {
             std::tuple{Layout::Text, std::string("Q1 (A)\nT\nA. x\nB. y\n\nQ1 (B)\nU\nA. x\nB. y\n"),
                        std::string("6: warning: ID `Q1' is used before, at line 1")},
             std::tuple{Layout::Json,
                        std::string(R"([{"id": "Q1", "question": "T", "answers": ["x", "y"], "answer": "A"},
                                        {"id": "Q1", "question": "U", "answers": ["x", "y"], "answer": "B"}])"),
                        std::string("2: warning: ID `Q1' is used before, at record 1")},
         }) {
        Conversion result;
        ASSERT_TRUE(convert_pool(layout, input, 79, result));
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_EQ(std::to_string(result.warnings[0].line) + ": " + result.warnings[0].what, where);
        EXPECT_EQ(result.question_count, 2u);
        EXPECT_EQ(result.pool, "Q1 A\nT\nA. x\nB. y\n\n\nQ1 B\nU\nA. x\nB. y\n");
    }
}

TEST(Convert, MakesAQuestionSelfGradedByLetterOrFlag) {
    EXPECT_EQ(convert(Layout::Csv, "id,question,a,b,answer,selfgraded\nQ1,Draw it.,,,,y\nQ2,Sketch it.,x,y,B,TRUE\n"
                                   "Q3,Name it.,,,y,\n"),
              "Q1 Y\nDraw it.\n\n\nQ2 Y\nSketch it.\nA. x\nB. y\n\n\nQ3 Y\nName it.\n");
}

TEST(Convert, TellsTheLayoutFromTheExtension) {
    Layout layout;
    ASSERT_TRUE(layout_from_extension("dir.v2/pool.CSV", layout));
    EXPECT_EQ(layout, Layout::Csv);
    ASSERT_TRUE(layout_from_extension("pool.Json", layout));
    EXPECT_EQ(layout, Layout::Json);
    ASSERT_TRUE(layout_from_extension("pool.txt", layout));
    EXPECT_EQ(layout, Layout::Text);
    for (const char* path : {"pool", "pool.xml", "dir.csv/pool", "pool.csv.gz", "pool."})
        EXPECT_FALSE(layout_from_extension(path, layout)) << path;
}

TEST(Convert, RefusesTheQuestionAfterTheMostAPoolHoldsInEveryLayout) {
    // A pool holds at most 32767 questions: the one after is refused, never written into
    // a pool that indexer and study would refuse.
    const auto pool_of = [](Layout layout, int questions) {
        std::string input = layout == Layout::Csv ? "id,question,a,b,correct\n" : layout == Layout::Json ? "[" : "";
        for (int i = 0; i < questions; ++i) {
            const std::string id = "Q" + std::to_string(i);
            if (layout == Layout::Text) input += id + " (A)\nT\nA. x\nB. y\n\n";
            if (layout == Layout::Csv) input += id + ",T,x,y,0\n";
            if (layout == Layout::Json)
                input += (i > 0 ? ",\n" : "") + std::string("{\"id\": \"") + id + "\", \"question\": \"T\", "
                         "\"answers\": [\"x\", \"y\"], \"correct\": 0}";
        }
        return input + (layout == Layout::Json ? "]" : "");
    };
    const struct {
        Layout layout;
        long line;  // of the 32768th question: a line, or a record for JSON
    } layouts[] = {{Layout::Text, 5 * 32767 + 1}, {Layout::Csv, 32769}, {Layout::Json, 32768}};
    for (const auto& c : layouts) {
        Conversion most;
        EXPECT_TRUE(convert_pool(c.layout, pool_of(c.layout, 32767), 79, most));
        EXPECT_EQ(most.question_count, 32767u);
        EXPECT_EQ(errors_of(c.layout, pool_of(c.layout, 32768)),
                  std::vector<std::string>{std::to_string(c.line) +
                                           ": the 32768th question: a pool holds at most 32767 questions"});
    }
}

TEST(Convert, AFigureTheQuestionRefersToBecomesALineAfterItsText) {
    const std::string pool = "T1 B\nWhat is component 3 in the figure?\n(Figure: circuit-3.png)\n[Rule 4]\nA. A fuse\nB. A relay\n";
    const std::string csv_header = "id,question,a,b,answer,refs,";
    const struct {
        const char* what;
        Layout layout;
        std::string input, pool;
        std::size_t width = 79;
    } cases[] = {
        {"JSON figure", Layout::Json,
         R"([{"id": "T1", "question": "What is component 3 in the figure?", "answers": ["A fuse", "A relay"],
              "correct": 1, "refs": "Rule 4", "Figure": " circuit-3.png "}])", pool},
        {"JSON image", Layout::Json,
         R"([{"id": "T1", "question": "What is component 3 in the figure?", "answers": ["A fuse", "A relay"],
              "correct": 1, "refs": "Rule 4", "image": "circuit-3.png"}])", pool},
        {"JSON figure by its number", Layout::Json,
         R"([{"id": "T1", "question": "Q?", "answers": ["x", "y"], "correct": 0, "figure": 7}])",
         "T1 A\nQ?\n(Figure: 7)\nA. x\nB. y\n"},
        {"JSON empty figure", Layout::Json,
         R"([{"id": "T1", "question": "Q?", "answers": ["x", "y"], "correct": 0, "figure": "", "image": null}])",
         "T1 A\nQ?\nA. x\nB. y\n"},
        {"CSV figure", Layout::Csv, csv_header + "figure\nT1,What is component 3 in the figure?,A fuse,A relay,B,Rule 4,circuit-3.png\n", pool},
        {"CSV image", Layout::Csv, csv_header + "Image\nT1,What is component 3 in the figure?,A fuse,A relay,B,Rule 4,circuit-3.png\n", pool},
        {"CSV figure before image", Layout::Csv,
         "id,question,a,b,answer,image,figure\nT1,Q?,x,y,A,second.png,first.png\n", "T1 A\nQ?\n(Figure: first.png)\nA. x\nB. y\n"},
        {"wrapped at the width", Layout::Csv, "id,question,a,b,answer,figure\nT1,Q?,x,y,A,a b c d e f g h i j k\n",
         "T1 A\nQ?\n(Figure: a b\nc d e f g h\ni j k)\nA. x\nB. y\n", 12},
    };
    for (const auto& c : cases) {
        Conversion result;
        EXPECT_TRUE(convert_pool(c.layout, c.input, c.width, result)) << c.what;
        EXPECT_EQ(result.pool, c.pool) << c.what;
    }
    EXPECT_EQ(errors_of(Layout::Json, R"([{"id": "T1", "question": "Q?", "answers": ["x", "y"], "correct": 0, "figure": ["a"]}])"),
              std::vector<std::string>{"1: `figure' is not a string"});
    EXPECT_EQ(errors_of(Layout::Csv, "id,question,a,b,answer,figure\nT1,Q?,x,y,A,\x1b]0;t.png\n"),
              std::vector<std::string>{"2: control character 0x1B in column `figure'"});
}

}  // namespace
