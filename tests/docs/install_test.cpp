// make install's tree: cmake --install into a temporary DESTDIR puts every file where the
// README says, and the installed indexer indexes a copy of the installed sample pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/docs/doc_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kBuild = BUILD_DIR;
const std::string kCmake = CMAKE_PATH;
const std::string kPrefix = "/usr/local";

// The paths that the README's list of installed files names, under the default prefix.
std::set<std::string> readme_tree() {
    std::set<std::string> paths;
    for (const std::string& line : split_lines(indented_block(read_file(kSource + "/README.md"), "`make install` puts"))) {
        const std::string path = line.substr(0, line.find(' '));
        if (path.rfind(kPrefix + "/", 0) == 0) paths.insert(path);
    }
    return paths;
}

std::set<std::string> installed_files(const std::string& root) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (!entry.is_directory()) paths.insert(entry.path().string().substr(root.size()));
    return paths;
}

TEST(Install, FilesLandWhereTheReadmeSaysAndTheIndexerRuns) {
    TempDir dest;
    RunOptions options;
    options.env = {"DESTDIR=" + dest.path()};
    // The default component is every file; naming it keeps the build's own
    // install_manifest.txt, which `make uninstall` reads, as it was.
    const RunResult installed =
        run_program({kCmake, "--install", kBuild, "--prefix", kPrefix, "--component", "Unspecified"}, options);
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;

    const std::set<std::string> listed = readme_tree();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(installed_files(dest.path()), listed);

    const std::string root = dest.path() + kPrefix;
    TempDir work;
    write_file(work.file("electricity.txt"), read_file(root + "/share/doc/pool-study/examples/electricity.txt"));
    RunOptions in_work;
    in_work.cwd = work.path();
    const RunResult indexed = run_program({root + "/bin/indexer", "electricity.txt"}, in_work);
    EXPECT_EQ(indexed.status, 0) << indexed.err;
    EXPECT_EQ(indexed.out, "Building index `electricity.idx' from pool `electricity.txt'\n");
    const std::string index = read_file(work.file("electricity.idx"));
    EXPECT_TRUE(!index.empty() && index.size() % 24 == 0) << index.size();

    // man finds the installed pages where the tree puts them.
    const std::string man = find_in_path("man");
    if (man.empty()) return;
    RunOptions manpath;
    manpath.env = {"MANPATH=" + root + "/share/man"};
    for (const std::string program : {"indexer", "study", "poolconv", "poolstat", "poolexam"}) {
        const RunResult found = run_program({man, "-w", program}, manpath);
        EXPECT_EQ(found.out, root + "/share/man/man1/" + program + ".1\n") << found.err;
    }
}

}  // namespace
