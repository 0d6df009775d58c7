// The manual pages: groff finds nothing to warn about, man renders every section within
// the width, and each page's EXIT STATUS lists exactly the statuses its program returns.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/docs/doc_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"

namespace {

const std::string kSource = SOURCE_DIR;

struct Page {
    std::string program;
    std::string path;  // the program's own binary
    bool has_options;
};

const std::vector<Page> kPages = {
    {"indexer", INDEXER_PATH, true},
    {"study", STUDY_PATH, true},
    {"poolconv", POOLCONV_PATH, true},
    {"poolstat", POOLSTAT_PATH, true},
    {"poolexam", POOLEXAM_PATH, true},
};

std::string page_file(const Page& page) { return kSource + "/man/" + page.program + ".1"; }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(ManPages, GroffFindsNothingToWarnAbout) {
    const std::string groff = find_in_path("groff");
    ASSERT_FALSE(groff.empty()) << "groff is missing (apt-get install groff-base)";
    for (const Page& page : kPages) {
        // The default device and the terminal's, whose character sets differ.
        for (const std::vector<std::string>& device : {std::vector<std::string>{}, std::vector<std::string>{"-Tutf8"}}) {
            std::vector<std::string> argv = {groff, "-man", "-ww", "-z"};
            argv.insert(argv.end(), device.begin(), device.end());
            argv.push_back(page_file(page));
            const RunResult result = run_program(argv);
            EXPECT_EQ(result.status, 0) << page.program;
            EXPECT_EQ(result.err, "") << page.program;
        }
    }
}

TEST(ManPages, ManRendersEverySectionWithinTheWidth) {
    const std::string man = find_in_path("man");
    if (man.empty()) GTEST_SKIP() << "man is missing (apt-get install man-db)";
    for (const Page& page : kPages) {
        // A UTF-8 terminal and a plain ASCII one.
        for (const std::string locale : {"C.UTF-8", "C"}) {
            RunOptions options;
            options.env = {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat", "LC_ALL=" + locale};
            const RunResult result = run_program({man, "-l", page_file(page)}, options);
            const std::string where = page.program + " in " + locale;
            ASSERT_EQ(result.status, 0) << where << "\n" << result.err;
            EXPECT_EQ(result.err, "") << where;
            const std::vector<std::string> lines = split_lines(result.out);
            ASSERT_FALSE(lines.empty()) << where;
            EXPECT_EQ(lines[0].rfind(upper(page.program) + "(1)", 0), 0u) << where << ": " << lines[0];
            std::set<std::string> headings;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_LE(columns(lines[i]), 80u) << where << ", line " << i + 1 << ": " << lines[i];
                if (!lines[i].empty() && lines[i][0] != ' ') headings.insert(lines[i]);
            }
            std::vector<std::string> wanted = {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES",
                                               "EXIT STATUS", "EXAMPLES", "SEE ALSO"};
            if (page.has_options) wanted.push_back("OPTIONS");
            for (const auto& heading : wanted) EXPECT_EQ(headings.count(heading), 1u) << where << ": " << heading;
            EXPECT_NE(result.out.find("NAME\n       " + page.program + " - "), std::string::npos) << where;
        }
    }
}

// Each case provokes one status of a program; together with the statuses that no test
// can provoke they must be exactly the ones its page lists.
struct StatusCase {
    std::string program;
    std::vector<std::string> args;
    int status;
};

const std::vector<StatusCase> kStatusCases = {
    {"indexer", {"ok.txt"}, 0},
    {"indexer", {}, 1},
    {"indexer", {"noid.txt"}, 2},
    {"indexer", {"longid.txt"}, 3},
    {"indexer", {"missing.txt"}, 4},
    {"indexer", {"folder.txt"}, 5},
    {"study", {"empty.txt"}, 0},
    {"study", {"empty.txt", "0"}, 1},
    {"study", {"missing.txt"}, 2},
    {"study", {"noindex.txt"}, 3},
    {"study", {"--help"}, 0},
    {"study", {"--bogus", "empty.txt"}, 1},
    {"poolconv", {"good.csv", "out.txt"}, 0},
    {"poolconv", {"bad.csv", "out.txt"}, 1},
    {"poolconv", {"good.csv"}, 2},
    {"poolstat", {"empty"}, 0},
    {"poolstat", {"empty", "0"}, 1},
    {"poolstat", {"empty", "--bogus"}, 1},
    {"poolstat", {"missing"}, 3},
    {"poolexam", {"--help"}, 0},
    {"poolexam", {"--pass", "0", "empty.txt"}, 1},
    {"poolexam", {"missing.txt"}, 2},
    {"poolexam", {"noindex.txt"}, 3},
    {"poolexam", {"empty.txt"}, 6},
};

// Out of memory for the records: real, but beyond what a test can bring about. A terminal
// whose key mode cannot be set needs a terminal (tests/study/terminals_test.cpp); the
// practice exam shares both with study, the report the first.
const std::map<std::string, std::set<int>> kNotProvoked = {
    {"study", {4, 5}}, {"poolexam", {4, 5}}, {"poolstat", {4}}};

void write_status_fixtures(const TempDir& dir) {
    write_file(dir.file("ok.txt"), "Q1 B\nWhich?\nA. one\nB. two\n");
    write_file(dir.file("noid.txt"), "  B\nWhich?\n");
    write_file(dir.file("longid.txt"), "Q123456789X B\nWhich?\n");
    write_file(dir.file("folder.txt"), "Q1 B\nWhich?\n");
    mkdir(dir.file("folder.idx").c_str(), 0755);
    write_file(dir.file("empty.txt"), "");
    write_file(dir.file("empty.idx"), "");
    write_file(dir.file("noindex.txt"), "Q1 B\nWhich?\n");
    write_file(dir.file("good.csv"), "id,question,a,b,answer\nQ1,Which?,one,two,B\n");
    write_file(dir.file("bad.csv"), "id,question,a,b,answer\nQ1,Which?,one,,B\n");
}

TEST(ManPages, ExitStatusListsWhatTheProgramReturns) {
    TempDir dir;
    write_status_fixtures(dir);
    std::map<std::string, std::set<int>> returned = kNotProvoked;
    for (const StatusCase& c : kStatusCases) {
        const Page* page = nullptr;
        for (const Page& p : kPages)
            if (p.program == c.program) page = &p;
        ASSERT_NE(page, nullptr) << c.program;
        std::vector<std::string> argv = {page->path};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunOptions options;
        options.cwd = dir.path();
        options.new_session = true;  // study: no terminal, so every pause ends at once
        const RunResult result = run_program(argv, options);
        std::string call = c.program;
        for (const auto& a : c.args) call += " " + a;
        EXPECT_EQ(result.status, c.status) << call << "\n" << result.err;
        returned[c.program].insert(result.status);
    }
    for (const Page& page : kPages) {
        const std::set<int> listed = listed_statuses(man_section(read_file(page_file(page)), "EXIT STATUS"));
        EXPECT_EQ(listed, returned[page.program]) << page.program;
    }
}

}  // namespace
