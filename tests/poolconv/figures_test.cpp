// Copying the figures a converted pool names: from the folder given into `figures/`
// beside the pool written, each missing or unsafe one named in a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "poolconv/figures.h"
#include "tests/support/temp_dir.h"

namespace {

Question naming(long line, const std::string& figure) {
    Question q;
    q.line = line;
    q.id = "ELEC-" + std::to_string(line);
    q.figure = figure;
    return q;
}

struct Folders {
    TempDir root;
    std::string from = root.file("published");  // where the figures are
    std::string out = root.file("pools");       // where the pool is written
    std::string pool = out + "/electricity.txt";
    std::string copies = out + "/figures";
    Folders() {
        mkdir(from.c_str(), 0755);
        mkdir(out.c_str(), 0755);
    }
};

TEST(CopyFigures, EveryFigureNamedOnceInTheOrderNamed) {
    Folders f;
    write_file(f.from + "/circuit-1.png", "circuit one");
    write_file(f.from + "/OHM01.jpg", "ohm one");
    write_file(f.from + "/unused.png", "named by no question");
    const std::vector<Question> questions = {naming(3, "circuit-1.png"), naming(9, ""), naming(14, "OHM01.jpg"),
                                             naming(20, "circuit-1.png")};
    FigureCopies copies;
    Failure failure;
    ASSERT_TRUE(copy_figures(questions, f.from, f.pool, copies, &failure)) << failure.message;
    EXPECT_EQ(copies.copied, (std::vector<std::string>{"circuit-1.png", "OHM01.jpg"}));
    EXPECT_TRUE(copies.warnings.empty());
    // Nothing else in the folder: no left-over temporary file of a replacement.
    EXPECT_EQ(files_in(f.copies), (std::vector<std::string>{"OHM01.jpg", "circuit-1.png"}));
    EXPECT_EQ(read_file(f.copies + "/circuit-1.png"), "circuit one");
    EXPECT_EQ(read_file(f.copies + "/OHM01.jpg"), "ohm one");
}

TEST(CopyFigures, ACopyThereBeforeIsReplaced) {
    Folders f;
    write_file(f.from + "/circuit-1.png", "new drawing");
    mkdir(f.copies.c_str(), 0755);
    write_file(f.copies + "/circuit-1.png", "old drawing, longer than the new one");
    FigureCopies copies;
    ASSERT_TRUE(copy_figures({naming(1, "circuit-1.png")}, f.from, f.pool, copies, nullptr));
    EXPECT_EQ(read_file(f.copies + "/circuit-1.png"), "new drawing");
}

TEST(CopyFigures, APoolWithoutFiguresMakesNoFolder) {
    Folders f;
    FigureCopies copies;
    ASSERT_TRUE(copy_figures({naming(1, ""), naming(5, "")}, f.from, f.pool, copies, nullptr));
    EXPECT_TRUE(copies.copied.empty());
    EXPECT_FALSE(file_exists(f.copies));
}

TEST(CopyFigures, AnOutputWithoutAFolderGetsItsFiguresBesideIt) {
    Folders f;
    write_file(f.from + "/circuit-1.png", "circuit one");
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(f.out);
    FigureCopies copies;
    const bool copied = copy_figures({naming(1, "circuit-1.png")}, f.from, "electricity.txt", copies, nullptr);
    std::filesystem::current_path(here);
    ASSERT_TRUE(copied);
    EXPECT_EQ(read_file(f.copies + "/circuit-1.png"), "circuit one");
}

// Each figure that is not copied is named at the line of the first question naming it,
// and the others are copied all the same.
TEST(CopyFigures, WhatIsNotCopiedIsAWarning) {
    Folders f;
    write_file(f.from + "/circuit-1.png", "circuit one");
    write_file(f.root.file("secret.png"), "outside the folder");
    ASSERT_EQ(symlink(f.root.file("secret.png").c_str(), (f.from + "/absolute.png").c_str()), 0);
    ASSERT_EQ(symlink("../secret.png", (f.from + "/climbs.png").c_str()), 0);
    ASSERT_EQ(symlink("circuit-1.png", (f.from + "/alias.png").c_str()), 0);
    mkdir((f.from + "/folder.png").c_str(), 0755);
    ASSERT_EQ(mkfifo((f.from + "/pipe.png").c_str(), 0600), 0);

    const std::string in = "`" + f.from + "'";
    struct Case {
        std::string name, warning;  // an empty warning: copied
    };
    const std::vector<Case> cases = {
        {"circuit-1.png", ""},
        {"OHM02.png", "figure `OHM02.png' is not in " + in},
        {"../secret.png", "figure `../secret.png' is not copied: it is no plain file name"},
        {"sub/circuit-1.png", "figure `sub/circuit-1.png' is not copied: it is no plain file name"},
        {"..", "figure `..' is not copied: it is no plain file name"},
        {"absolute.png", "figure `absolute.png' is not copied: it leads out of " + in},
        {"climbs.png", "figure `climbs.png' is not copied: it leads out of " + in},
        {"alias.png", ""},  // a link that stays inside the folder is followed
        {"folder.png", "figure `folder.png' is not copied: it is not a plain file"},
        {"pipe.png", "figure `pipe.png' is not copied: it is not a plain file"},
    };
    std::vector<Question> questions;
    for (std::size_t i = 0; i < cases.size(); ++i) questions.push_back(naming(10 * static_cast<long>(i + 1), cases[i].name));

    FigureCopies copies;
    Failure failure;
    ASSERT_TRUE(copy_figures(questions, f.from, f.pool, copies, &failure)) << failure.message;
    std::vector<std::string> copied;
    std::vector<Problem> warnings;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].warning.empty()) copied.push_back(cases[i].name);
        else warnings.push_back({10 * static_cast<long>(i + 1), cases[i].warning});
    }
    EXPECT_EQ(copies.copied, copied);
    ASSERT_EQ(copies.warnings.size(), warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(copies.warnings[i].line, warnings[i].line);
        EXPECT_EQ(copies.warnings[i].what, warnings[i].what);
    }
    EXPECT_EQ(files_in(f.copies), (std::vector<std::string>{"alias.png", "circuit-1.png"}));
    EXPECT_EQ(read_file(f.copies + "/alias.png"), "circuit one");
    // Nothing was written where a name climbed to.
    EXPECT_EQ(read_file(f.root.file("secret.png")), "outside the folder");
}

TEST(CopyFigures, AFolderThatCannotBeUsedIsAFailure) {
    Folders f;
    write_file(f.from + "/circuit-1.png", "circuit one");
    const std::vector<Question> questions = {naming(1, "circuit-1.png")};
    {
        FigureCopies copies;
        Failure failure;
        EXPECT_FALSE(copy_figures(questions, f.root.file("nowhere"), f.pool, copies, &failure));
        EXPECT_EQ(failure.status, 1);
        EXPECT_EQ(failure.message, f.root.file("nowhere") + ": No such file or directory\n");
    }
    {
        FigureCopies copies;
        Failure failure;
        EXPECT_FALSE(copy_figures(questions, f.from + "/circuit-1.png", f.pool, copies, &failure));
        EXPECT_EQ(failure.message, f.from + "/circuit-1.png: Not a directory\n");
    }
    {
        // Where the folder of copies should be, a file.
        write_file(f.copies, "in the way");
        FigureCopies copies;
        Failure failure;
        EXPECT_FALSE(copy_figures(questions, f.from, f.pool, copies, &failure));
        EXPECT_EQ(failure.status, 1);
        EXPECT_EQ(failure.message, f.copies + ": Not a directory\n");
        EXPECT_EQ(read_file(f.copies), "in the way");
    }
}

}  // namespace
