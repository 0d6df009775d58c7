// The learner's documents against the programs: the examples they show do what they
// say, and STUDY.DOC stays readable on any terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/index_record.h"
#include "tests/docs/doc_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/records.h"

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kIndexer = INDEXER_PATH;
const std::string kStudy = STUDY_PATH;
const std::string kPoolconv = POOLCONV_PATH;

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

TEST(Documents, PoolExamplesIndexAsShown) {
    struct Example {
        std::string document, label;
        std::vector<std::string> headers;
    };
    for (const Example& e : {Example{"README.md", "## The pool file format", {"E1A02 B", "E1A05 Y"}},
                             Example{"STUDY.DOC", "4.1 Writing your own pool", {"E1A02 B", "E1A05 Y"}}}) {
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
    for (const std::string name : {"README.md", "STUDY.DOC"}) {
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
}

TEST(Documents, ReadmeAndStudyDocShowTheIntroductionStudyShows) {
    TempDir dir;
    write_file(dir.file("electricity.txt"), read_file(kSource + "/examples/electricity.txt"));
    ASSERT_EQ(run_program({kIndexer, dir.file("electricity.txt")}).status, 0);
    Tmux tmux(80, 24, "cd '" + dir.path() + "' && '" + kStudy + "' electricity.txt");
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    std::string screen;
    for (const std::string& row : tmux.rows()) screen += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    while (screen.size() >= 2 && screen.compare(screen.size() - 2, 2, "\n\n") == 0) screen.pop_back();
    EXPECT_EQ(indented_block(document("README.md"), "The first time, `study` clears the screen"), screen);
    // STUDY.DOC leaves out the title box, which is wider than its lines.
    const std::string introduction = screen.substr(screen.find("Please refer"));
    EXPECT_EQ(indented_block(document("STUDY.DOC"), "study clears the screen, draws its title box", 2), introduction);
    tmux.send_keys({"x"});
}

}  // namespace
