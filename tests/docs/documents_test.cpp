// The learner's documents against the programs: the examples they show do what they
// say, and STUDY.DOC stays readable on any terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <optional>
#include <string>
#include <vector>

#include "index/record.h"
#include "tests/docs/doc_text.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"
#include "tests/support/records.h"

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kIndexer = INDEXER_PATH;
const std::string kStudy = STUDY_PATH;
const std::string kPoolconv = POOLCONV_PATH;
const std::string kPoolexam = POOLEXAM_PATH;
const std::string kPoolstat = POOLSTAT_PATH;

std::string document(const std::string& name) { return read_file(kSource + "/" + name); }

// "ID L" for each record of an index file.
std::vector<std::string> headers_of(const std::string& index) {
    std::vector<std::string> headers;
    for (const IndexRecord& r : records_of(index))
        headers.push_back(record_id(r) + " " + std::string(1, static_cast<char>(r.answer_letter)));
    return headers;
}

TEST(Documents, StudyDocIsPlainTextWithinSeventyEightColumns) {
    const std::string text = document("STUDY.DOC");
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 78u) << "line " << i + 1 << ": " << lines[i];
        for (unsigned char c : lines[i])
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "line " << i + 1 << " holds byte " << int(c);
    }
}

// A link of the README to another file of the tree (the benchmark figures, the guide)
// leads to a file that is there; links to its own headings and to the web aside.
TEST(Documents, ReadmeLinksLeadToFilesOfTheTree) {
    const std::string readme = document("README.md");
    const std::regex link("\\]\\(([^)#:]+)\\)");
    std::vector<std::string> targets;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), link); it != std::sregex_iterator(); ++it)
        targets.push_back((*it)[1].str());
    EXPECT_NE(std::find(targets.begin(), targets.end(), "bench/RESULTS.md"), targets.end());
    for (const std::string& target : targets) EXPECT_TRUE(file_exists(kSource + "/" + target)) << target;
}

TEST(Documents, PoolExamplesIndexAsShown) {
    struct Example {
        std::string document, label;
        std::vector<std::string> headers;
    };
    for (const Example& e : {Example{"README.md", "## The pool format", {"OHM02 B", "OHM05 Y"}},
                             Example{"STUDY.DOC", "4.1 Writing your own pool", {"OHM02 B", "OHM05 Y"}}}) {
        const std::string pool = indented_block(document(e.document), e.label);
        ASSERT_FALSE(pool.empty()) << e.document;
        TempDir dir;
        write_file(dir.file("mypool.txt"), pool);
        const RunResult result = run_program({kIndexer, dir.file("mypool.txt")});
        EXPECT_EQ(result.status, 0) << e.document << "\n" << result.err;
        EXPECT_EQ(headers_of(read_file(dir.file("mypool.idx"))), e.headers) << e.document;
    }
}

TEST(Documents, ThreeLayoutsGiveThePoolShown) {
    const std::string name = "STUDY.DOC";
    const std::string text = document(name);
    const std::string pool = indented_block(text, "Each of the three gives this pool file:");
    ASSERT_FALSE(pool.empty()) << name;
    for (const auto& [label, input] : {std::pair<std::string, std::string>{"Plain text:", "downloaded.txt"},
                                       {"CSV:", "downloaded.csv"},
                                       {"JSON:", "downloaded.json"}}) {
        const std::string where = name + ", " + label;
        const std::string layout = indented_block(text, label);
        ASSERT_FALSE(layout.empty()) << where;
        TempDir dir;
        write_file(dir.file(input), layout);
        RunOptions options;
        options.cwd = dir.path();
        const RunResult converted = run_program({kPoolconv, input, "mypool.txt"}, options);
        EXPECT_EQ(converted.status, 0) << where << "\n" << converted.err;
        EXPECT_EQ(converted.out, "Wrote 2 questions to `mypool.txt'; next run: indexer mypool.txt\n") << where;
        EXPECT_EQ(read_file(dir.file("mypool.txt")), pool) << where;
        const RunResult indexed = run_program({kIndexer, "mypool.txt"}, options);
        EXPECT_EQ(indexed.status, 0) << where << "\n" << indexed.err;
    }
}

// The screen as the documents show it: blanks at the ends of rows and blank rows at the
// bottom taken off.
std::string shown(Tmux& tmux) {
    std::string screen;
    for (const std::string& row : tmux.rows()) screen += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    while (screen.size() >= 2 && screen.compare(screen.size() - 2, 2, "\n\n") == 0) screen.pop_back();
    return screen;
}

TEST(Documents, ReadmeAndStudyDocShowTheIntroductionStudyShows) {
    TempDir dir;
    write_file(dir.file("electricity.txt"), read_file(kSource + "/examples/electricity.txt"));
    ASSERT_EQ(run_program({kIndexer, dir.file("electricity.txt")}).status, 0);
    Tmux tmux(80, 24, in_folder(dir, kStudy, "electricity.txt"));
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    const std::string screen = shown(tmux);
    EXPECT_EQ(indented_block(document("README.md"), "The first time, `study` clears the screen"), screen);
    // STUDY.DOC leaves out the title box, which is wider than its lines.
    const std::string introduction = screen.substr(screen.find("Please refer"));
    EXPECT_EQ(indented_block(document("STUDY.DOC"), "study clears the screen, draws its title box", 2), introduction);
    tmux.send_keys({"x"});
}

TEST(Documents, StudyDocShowsTheResultAndTheReviewPoolexamShows) {
    TempDir dir;
    write_file(dir.file("electricity.txt"), read_file(kSource + "/examples/electricity.txt"));
    ASSERT_EQ(run_program({kIndexer, dir.file("electricity.txt")}).status, 0);
    // The words of each question's right choice, as the pool's lines give them.
    std::map<std::string, std::string> right_words;
    {
        std::string id;
        char letter = 0;
        for (const std::string& line : split_lines(read_file(dir.file("electricity.txt")))) {
            // A header: the ID, a blank and the letter.
            if (line.size() > 2 && line.find(' ') == line.size() - 2 && line[0] >= 'A' && line[0] <= 'Z') {
                id = line.substr(0, line.size() - 2);
                letter = line.back();
            } else if (!id.empty() && line.size() > 3 && line[0] == letter && line.compare(1, 2, ". ") == 0) {
                right_words[id] = line.substr(3);
            }
        }
    }
    const std::string guide = document("STUDY.DOC");
    Tmux tmux(80, 24, in_folder(dir, kPoolexam, "--seed 2026 electricity.txt"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    const std::vector<std::string> rows = tmux.rows();
    EXPECT_NE(guide.find("  " + rtrim(rows[9]) + "\n  " + rtrim(rows[10]) + "\n  " + rtrim(rows[11]) + "\n  " +
                         rtrim(rows[12]) + "\n"),
              std::string::npos)
        << "the introduction's lines about the exam\n" << tmux.screen();
    tmux.send_keys({"Space"});
    // As the guide tells it: the second and the fifth answered wrong, D and A, the third
    // left for later and answered right after the fifth; a right answer is the letter on
    // the screen of the right choice's words.
    const auto answer = [&](int number, const std::string& key) {
        const std::optional<WaitingQuestion> question = wait_for_exam_question(tmux, number, 5);
        ASSERT_TRUE(question) << tmux.screen();
        const std::string& id = question->id;
        std::string right;
        for (const std::string& row : question->rows)
            if (row.size() > 3 && row.compare(1, 2, ". ") == 0 && row.substr(3) == right_words[id]) right = row.substr(0, 1);
        ASSERT_FALSE(right.empty()) << right_words[id] << "\n" << tmux.screen();
        if (key == "Enter") {
            tmux.send_keys({"Enter"});
        } else if (key.empty()) {
            tmux.send_text(right);
        } else {
            EXPECT_NE(key, right) << "the guide's wrong answer is wrong";
            tmux.send_text(key);
        }
    };
    for (const auto& [number, key] : {std::pair<int, std::string>{1, ""}, {2, "D"}, {3, "Enter"}, {4, ""}, {5, "A"}, {3, ""}})
        answer(number, key);
    ASSERT_TRUE(tmux.wait_for("Press any key to review the 2 missed questions, X to end")) << tmux.screen();
    // The time taken is whatever the run took.
    const std::regex time("Time: \\d+:\\d\\d\n");
    // The guide shows the screen from the score down, without the title box.
    const auto from = [](const std::string& screen, const std::string& start) { return screen.substr(screen.find(start)); };
    EXPECT_EQ(std::regex_replace(indented_block(guide, "The result", 2), time, "Time: T\n"),
              std::regex_replace(from(shown(tmux), "Score: "), time, "Time: T\n"));
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Press any key for the next missed question, X to end")) << tmux.screen();
    EXPECT_EQ(indented_block(guide, "next, X ends:", 2), from(shown(tmux), "Your answer: "));
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

// poolstat's chapter: the report at the cutoff 2 (from the counters alone, before any
// answer is logged) and then the history of a few days' answers, as the program prints
// them for the pool the chapter describes.
TEST(Documents, StudyDocShowsTheReportAndTheHistoryPoolstatPrints) {
    TempDir dir;
    std::vector<IndexRecord> records = {
        record_with("CAP01", 0, 0, 0), record_with("CAP02", 6, 6, 6), record_with("CAP03", 8, 5, 5),
        record_with("LED01", 4, 1, 0), record_with("LED02", 7, 4, 2), record_with("OHM01", 9, 2, 0),
        record_with("OHM02", 3, 0, 0), record_with("OHM03", 2, 2, 2), record_with("LED03", 5, 2, 1),
        record_with("CAP04", 4, 1, 1),
    };
    for (IndexRecord& r : records) r.answer_letter = 'B';
    ASSERT_TRUE(write_file(dir.file("pool.idx"), index_bytes(records)));
    ASSERT_TRUE(write_file(dir.file("pool.exams"),
                           "2026-12-18 19:04:51  20 of 35 right  pass mark 74%  FAILED\n"
                           "2026-12-19 08:30:02  12 of 35 right  pass mark 74%  FAILED  ended early\n"
                           "2026-12-20 14:03:27  32 of 35 right  pass mark 74%  PASSED\n"));
    RunOptions options;
    options.cwd = dir.path();
    const RunResult report = run_program({kPoolstat, "--weakest", "3", "pool", "2"}, options);
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string study = document("STUDY.DOC");
    EXPECT_EQ(indented_block(study, "the cutoff 2 (poolstat --weakest 3 pool 2):", 2), report.out);

    std::string log;
    const char* const answers[][3] = {
        {"2026-12-14T19:02:11", "CAP02", "right"}, {"2026-12-14T19:02:40", "LED01", "wrong"},
        {"2026-12-14T19:03:05", "OHM03", "right"}, {"2026-12-14T19:03:30", "CAP03", "right"},
        {"2026-12-15T07:45:00", "LED02", "right"}, {"2026-12-15T07:45:30", "LED01", "right"},
        {"2026-12-17T20:10:00", "CAP02", "right"}, {"2026-12-17T20:10:30", "OHM01", "wrong"},
        {"2026-12-17T20:11:00", "OHM02", "wrong"}, {"2026-12-17T20:11:30", "LED03", "right"},
        {"2026-12-17T20:12:00", "CAP04", "right"}, {"2026-12-18T19:00:00", "CAP01", "wrong"},
        {"2026-12-18T19:01:00", "LED02", "right"}, {"2026-12-18T19:02:00", "OHM03", "right"},
    };
    for (const auto& [time, id, right] : answers)
        log += std::string(time) + "+01:00\tdrill\t" + id + "\tB\t" + (right[0] == 'r' ? "B" : "C") + "\t" + right + "\n";
    ASSERT_TRUE(write_file(dir.file("pool.answers"), log));
    const RunResult history = run_program({kPoolstat, "--history", "pool", "2"}, options);
    ASSERT_EQ(history.status, 0) << history.err;
    EXPECT_EQ(indented_block(study, "pool at the cutoff 2 (poolstat --history pool 2):", 2), history.out);
}

}  // namespace
