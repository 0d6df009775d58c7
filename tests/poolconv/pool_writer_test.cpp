#include "poolconv/pool_writer.h"

#include <gtest/gtest.h>


namespace {

using Lines = std::vector<std::string>;

TEST(WrapWords, BreaksBetweenWordsAtTheWidth) {
    const struct {
        std::string text;
        std::size_t width;
        std::string first, next;
        Lines lines;
    } cases[] = {
        {"one two three", 13, "", "", {"one two three"}},
        {"one two three", 7, "", "", {"one two", "three"}},     // exactly the width fits
        {"one two three", 6, "", "", {"one", "two", "three"}},
        {"a verylongword b", 5, "", "", {"a", "verylongword", "b"}},
        {"verylongword b c", 5, "", "", {"verylongword", "b c"}},
        {"  a\t\tb \v c\f ", 79, "", "", {"a b c"}},
        {"one\ntwo", 79, "", "", {"one two"}},
        {"", 79, "", "", {}},
        {" \t ", 79, "", "", {}},
        // UTF-8 counted in columns, not bytes: 7 columns in 15 bytes.
        {"\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC", 7, "", "",
         {"\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC"}},
        {"\xC3\xA4\xC3\xB6\xC3\xBC \xC3\xA4\xC3\xB6\xC3\xBC", 6, "", "",
         {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\xA4\xC3\xB6\xC3\xBC"}},
        // 日本 語: wide characters take two columns each.
        {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E", 7, "", "", {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E"}},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E", 6, "", "", {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        // An answer: the prefix counts, the lines after it are indented under its text.
        {"The wiring and the supply", 13, "C. ", "   ", {"C. The wiring", "   and the", "   supply"}},
        {"Everything", 5, "D. ", "   ", {"D. Everything"}},
    };
    for (const auto& c : cases) {
        Lines lines;
        std::string err;
        ASSERT_TRUE(wrap_words(c.text, c.width, c.first, c.next, lines, &err)) << c.text << ": " << err;
        EXPECT_EQ(lines, c.lines) << c.text << " at " << c.width;
    }
}

TEST(WrapWords, KeepsEveryLineWithinThePoolLineLength) {
    // 300 words of 2 columns and 4 bytes: the columns would allow 170 words on a line of
    // width 511, the bytes only 102.
    std::string text;
    for (int i = 0; i < 300; ++i) text += "\xC3\xA4\xC3\xB6 ";
    Lines lines;
    std::string err;
    ASSERT_TRUE(wrap_words(text, 511, "", "", lines, &err)) << err;
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kMaxLineBytes);
        EXPECT_GT(lines[i].size() + 5, kMaxLineBytes);  // no room left for another word
    }
}

TEST(WrapWords, RefusesAWordThatNoPoolLineCanHold) {
    Lines lines;
    std::string err;
    EXPECT_TRUE(wrap_words(std::string(511, 'x'), 79, "", "", lines, &err)) << err;
    EXPECT_TRUE(wrap_words(std::string(508, 'x'), 79, "A. ", "   ", lines, &err)) << err;
    EXPECT_FALSE(wrap_words("ok " + std::string(509, 'x'), 79, "A. ", "   ", lines, &err));
    EXPECT_EQ(err, "a word of 509 bytes does not fit on a pool line of 511 bytes: " + std::string(20, 'x') + "...");
}

Question question(std::string text, std::vector<std::string> answers, std::string reference = "") {
    Question q;
    q.id = "Q1";
    q.answer_letter = 'B';
    q.text = std::move(text);
    q.answers = std::move(answers);
    q.reference = std::move(reference);
    return q;
}

std::string rendered(const Question& q, std::size_t width = 79) {
    std::string out, fault;
    EXPECT_TRUE(render_question(q, width, out, &fault)) << fault;
    return out;
}

TEST(RenderQuestion, WritesHeaderTextReferenceAndAnswers) {
    EXPECT_EQ(rendered(question("Which unit measures power?", {"Volt", "Watt"}, "12.3")),
              "Q1 B\nWhich unit measures power?\n[12.3]\nA. Volt\nB. Watt\n");
    // A reference that has its brackets keeps them; one of blanks only is no reference.
    EXPECT_EQ(rendered(question("Text", {"x", "y"}, " [12.3] ")), "Q1 B\nText\n[12.3]\nA. x\nB. y\n");
    EXPECT_EQ(rendered(question("Text", {"x", "y"}, " \t")), "Q1 B\nText\nA. x\nB. y\n");
    // Answers are single paragraphs: their line ends are blanks.
    EXPECT_EQ(rendered(question("Text", {"one\ntwo", "y"})), "Q1 B\nText\nA. one two\nB. y\n");
}

TEST(RenderQuestion, KeepsLinesAndNeverTwoBlankLinesInARow) {
    // The two blank lines that end a question in the pool must never arise inside one:
    // a run of blank lines (tabs and spaces too) becomes one, and none lead or trail.
    EXPECT_EQ(rendered(question("\n \nFirst line\nsecond line\n\n\t\n  \nThird\n\n", {"x", "y"})),
              "Q1 B\nFirst line\nsecond line\n\nThird\nA. x\nB. y\n");
    EXPECT_EQ(rendered(question("A long line that wraps\nshort", {"x", "y"}), 12),
              "Q1 B\nA long line\nthat wraps\nshort\nA. x\nB. y\n");
}

TEST(RenderQuestion, RefusesATextTheIndexCannotDescribe) {
    // 327 lines of 100 bytes, one of 57 and the answers' 10: exactly 32767 bytes.
    std::string text;
    for (int i = 0; i < 327; ++i) text += std::string(99, 'x') + "\n";
    Question fits = question(text + std::string(56, 'y'), {"a", "b"});
    std::string out, fault;
    ASSERT_TRUE(render_question(fits, 100, out, &fault)) << fault;
    EXPECT_EQ(out.size(), std::string("Q1 B\n").size() + 32767);

    Question over = question(text + std::string(57, 'y'), {"a", "b"});
    out.clear();
    EXPECT_FALSE(render_question(over, 100, out, &fault));
    EXPECT_EQ(fault, "question `Q1' takes 32768 bytes in the pool, more than 32767");
}

TEST(RenderPool, PutsExactlyTwoBlankLinesBetweenQuestions) {
    std::vector<Question> questions = {question("One", {"a", "b"}), question("Two", {"c", "d"})};
    questions[1].id = "Q2";
    questions[1].answer_letter = 'A';
    std::string out;
    std::vector<Problem> errors;
    ASSERT_TRUE(render_pool(questions, 79, out, errors));
    EXPECT_EQ(out, "Q1 B\nOne\nA. a\nB. b\n\n\nQ2 A\nTwo\nA. c\nB. d\n");
}

}  // namespace
