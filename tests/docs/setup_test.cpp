// tools/ensure-packages, which make runs before it configures, against stand-ins for
// dpkg-query, apt-get, sudo and id that record what they are asked: nothing is installed
// or updated when nothing is missing, and a machine that cannot install is told what to
// do in one line. The README lists the same packages as tools/debian-packages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/docs/doc_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kScript = kSource + "/tools/ensure-packages";

// The stand-ins keep their state in files of $STATE: installed, removed (known to dpkg
// but not installed: status "rc"), unavailable (apt-get cannot find them), and log.
const char kDpkgQuery[] =
    "#!/bin/sh\n"
    "for name; do :; done\n"
    "if grep -qx \"$name\" \"$STATE/installed\"; then printf 'ii '; exit 0; fi\n"
    "if grep -qx \"$name\" \"$STATE/removed\"; then printf 'rc '; exit 0; fi\n"
    "echo \"dpkg-query: no packages found matching $name\" >&2\n"
    "exit 1\n";
// Logs "[sudo ]apt-get VERB[ -y][ NAMES] (DEBIAN_FRONTEND=..., stdin ...)"; an install
// with an unavailable name installs nothing, as apt-get does.
const char kAptGet[] =
    "#!/bin/sh\n"
    "stdin=other; [ \"$(readlink /proc/self/fd/0)\" = /dev/null ] && stdin=/dev/null\n"
    "verb= yes= names=\n"
    "while [ $# -gt 0 ]; do\n"
    "  case $1 in -o) shift ;; -y) yes=' -y' ;; -*) ;; *) [ -z \"$verb\" ] && verb=$1 || names=\"$names $1\" ;; esac\n"
    "  shift\n"
    "done\n"
    "echo \"${VIA_SUDO:+sudo }apt-get $verb$yes$names (DEBIAN_FRONTEND=$DEBIAN_FRONTEND, stdin $stdin)\" >> \"$STATE/log\"\n"
    "[ \"$verb\" = install ] || exit 0\n"
    "for name in $names; do\n"
    "  if grep -qx \"$name\" \"$STATE/unavailable\"; then echo \"E: Unable to locate package $name\" >&2; exit 100; fi\n"
    "done\n"
    "for name in $names; do echo \"$name\" >> \"$STATE/installed\"; done\n";
const char kSudo[] =
    "#!/bin/sh\n"
    "[ \"$1\" = -n ] || { echo \"sudo without -n\" >> \"$STATE/log\"; exit 1; }\n"
    "shift\n"
    "[ \"$SUDO_WORKS\" = yes ] || { echo 'sudo: a password is required' >&2; exit 1; }\n"
    "VIA_SUDO=1 exec \"$@\"\n";
const char kId[] = "#!/bin/sh\necho \"$USER_ID\"\n";

const char kList[] =
    "# packages\n"
    "[run]\n"
    "g++\n"
    "  # a comment inside a section\n"
    "cmake\n"
    "\n"
    "[test]\n"
    "tmux\n"
    "libgtest-dev\n"
    "cmake\n"
    "[bench]\n"
    "time\n";

struct Machine {
    std::vector<std::string> installed = {}, removed = {}, unavailable = {};
    bool root = true;
    bool sudo_works = false;
    bool has_dpkg = true;
};

struct Outcome {
    RunResult result;
    std::string log;  // what apt-get and sudo were asked, in order
    std::string installed;
};

std::string lines(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + "\n";
    return text;
}

// Runs the script with PATH holding only the stand-ins and the few tools it needs.
Outcome ensure(const std::vector<std::string>& sections, const Machine& machine, const std::string& list = kList) {
    TempDir dir;
    const std::string bin = dir.file("bin"), state = dir.file("state");
    EXPECT_EQ(mkdir(bin.c_str(), 0755), 0);
    EXPECT_EQ(mkdir(state.c_str(), 0755), 0);
    auto tool = [&](const std::string& name, const std::string& text) {
        EXPECT_TRUE(write_file(bin + "/" + name, text));
        EXPECT_EQ(chmod((bin + "/" + name).c_str(), 0755), 0);
    };
    if (machine.has_dpkg) tool("dpkg-query", kDpkgQuery);
    tool("apt-get", kAptGet);
    tool("sudo", kSudo);
    tool("id", kId);
    for (const std::string name : {"awk", "dirname", "env", "grep", "readlink", "true"}) {
        const std::string real = find_in_path(name);
        EXPECT_FALSE(real.empty()) << name;
        EXPECT_EQ(symlink(real.c_str(), (bin + "/" + name).c_str()), 0) << name;
    }
    EXPECT_TRUE(write_file(state + "/installed", lines(machine.installed)));
    EXPECT_TRUE(write_file(state + "/removed", lines(machine.removed)));
    EXPECT_TRUE(write_file(state + "/unavailable", lines(machine.unavailable)));
    EXPECT_TRUE(write_file(state + "/log", ""));
    EXPECT_TRUE(write_file(dir.file("list"), list));

    std::vector<std::string> argv = {find_in_path("bash"), kScript};
    argv.insert(argv.end(), sections.begin(), sections.end());
    RunOptions options;
    // DEBIAN_FRONTEND is set to something else on purpose: the script must choose it.
    options.env = {"PATH=" + bin, "STATE=" + state, "PACKAGE_LIST=" + dir.file("list"),
                   std::string("USER_ID=") + (machine.root ? "0" : "1000"),
                   std::string("SUDO_WORKS=") + (machine.sudo_works ? "yes" : "no"), "DEBIAN_FRONTEND=readline"};
    options.input = "y\ny\ny\n";  // standard input is a pipe with answers: apt-get must not read it
    Outcome outcome;
    outcome.result = run_program(argv, options);
    outcome.log = read_file(state + "/log");
    outcome.installed = read_file(state + "/installed");
    return outcome;
}

struct Case {
    const char* name;
    std::vector<std::string> sections;
    Machine machine;
    int status;
    std::string err;
    std::string log;
    std::string installed;  // afterwards
};

const std::string kApt = " (DEBIAN_FRONTEND=noninteractive, stdin /dev/null)\n";

TEST(EnsurePackages, InstallsOnlyWhatIsMissingOrSaysHow) {
    const Case cases[] = {
        {"everything there: no update, no install, not a word",
         {"run", "test"}, {.installed = {"g++", "cmake", "tmux", "libgtest-dev"}}, 0, "", "", "g++\ncmake\ntmux\nlibgtest-dev\n"},
        {"a section not asked for is not looked at",
         {"run"}, {.installed = {"g++", "cmake"}}, 0, "", "", "g++\ncmake\n"},
        {"root installs the missing ones after an update",
         {"run", "test"}, {.installed = {"cmake"}, .removed = {"tmux"}}, 0,
         "tools/ensure-packages: installing the missing Debian packages: g++ tmux libgtest-dev\n",
         "apt-get update" + kApt + "apt-get install -y g++ tmux libgtest-dev" + kApt,
         "cmake\ng++\ntmux\nlibgtest-dev\n"},
        {"a user with sudo installs through sudo -n",
         {"bench"}, {.root = false, .sudo_works = true}, 0,
         "tools/ensure-packages: installing the missing Debian packages: time\n",
         "sudo apt-get update" + kApt + "sudo apt-get install -y time" + kApt, "time\n"},
        {"a user without sudo is told what to run, and nothing is tried",
         {"run", "test"}, {.installed = {"g++"}, .root = false}, 1,
         "Missing Debian packages: cmake tmux libgtest-dev; install them with: "
         "sudo apt-get install cmake tmux libgtest-dev\n",
         "", "g++\n"},
        {"an install that fails ends with the same line",
         {"run", "test", "bench"}, {.installed = {"g++"}, .unavailable = {"tmux"}}, 1,
         "tools/ensure-packages: installing the missing Debian packages: cmake tmux libgtest-dev time\n"
         "E: Unable to locate package tmux\n"
         "Missing Debian packages: cmake tmux libgtest-dev time; install them with: "
         "apt-get install cmake tmux libgtest-dev time\n",
         "apt-get update" + kApt + "apt-get install -y cmake tmux libgtest-dev time" + kApt, "g++\n"},
        {"no dpkg: one line, and the build goes on",
         {"run", "test", "bench"}, {.has_dpkg = false}, 0,
         "tools/ensure-packages: no dpkg on this system, so nothing is checked; "
         "the build needs: g++ cmake tmux libgtest-dev time\n",
         "", ""},
        {"a section the list lacks",
         {"run", "docs"}, {}, 2, "tools/ensure-packages: no section [docs] in ", "", ""},
        {"no section named", {}, {}, 2, "usage: tools/ensure-packages SECTION...\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = ensure(c.sections, c.machine);
        EXPECT_EQ(outcome.result.status, c.status);
        EXPECT_EQ(outcome.result.out, "");
        if (c.status == 2) {
            EXPECT_EQ(outcome.result.err.rfind(c.err, 0), 0u) << outcome.result.err;
        } else {
            EXPECT_EQ(outcome.result.err, c.err);
        }
        EXPECT_EQ(outcome.log, c.log);
        EXPECT_EQ(outcome.installed, c.installed);
    }
}

// The names that the one line for a machine that cannot install gives for these sections
// of the real list: all of them, as none is installed.
std::string packages_of(const std::vector<std::string>& sections) {
    Machine bare;
    bare.root = false;
    const Outcome outcome = ensure(sections, bare, read_file(kSource + "/tools/debian-packages"));
    const std::string& line = outcome.result.err;
    const std::string head = "Missing Debian packages: ";
    EXPECT_EQ(outcome.result.status, 1) << line;
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    return line.substr(head.size(), line.find(';') - head.size());
}

TEST(EnsurePackages, ReadmeListsThePackagesOfEachSection) {
    const std::string readme = read_file(kSource + "/README.md");
    const std::vector<std::string> listed = split_lines(indented_block(readme, "The packages are listed once"));
    ASSERT_EQ(listed.size(), 3u) << "one line for each section";
    std::string everything;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string section = listed[i].substr(0, listed[i].find(' '));
        const std::string names = listed[i].substr(listed[i].find_first_not_of(' ', section.size()));
        SCOPED_TRACE(section);
        EXPECT_EQ(names, packages_of({section}));
        everything += (i ? " " : "") + names;
    }
    EXPECT_EQ(everything, packages_of({"run", "test", "bench"}));
    EXPECT_EQ(indented_block(readme, "By hand"), "sudo apt-get install " + everything + "\n");
}

}  // namespace
