#include "tests/support/fixed_clock.h"

#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <glob.h>

#include "tests/support/environment.h"

FixedZone::FixedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
}

FixedZone::~FixedZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

namespace {

std::string faketime_library();

}  // namespace

std::string under_fixed_clock(const std::string& command) {
    // The library preloaded by hand, not through the faketime wrapper: the wrapper keeps
    // a named semaphore per process id that a killed run leaves behind, and a later run
    // that gets the same id then fails to start; it also dies of the Ctrl+C meant for the
    // program. A moment without '@' or '+' stops the clock there.
    const std::string library = faketime_library();
    if (library.empty()) return std::string("faketime -f '") + kFixedMoment + "' " + command;
    return "LD_PRELOAD=\"" + library + "${LD_PRELOAD:+:$LD_PRELOAD}\" FAKETIME='" + kFixedMoment + "' " + command;
}

std::vector<std::string> fixed_clock_environment() {
    return with_asan_option({"TZ=UTC", "FAKETIME_DONT_FAKE_MONOTONIC=1"}, "verify_asan_link_order=0");
}

namespace {

// faketime's preloaded library where Debian puts it (under the machine's own folder).
std::string faketime_library() {
    for (const char* pattern : {"/usr/lib/*/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1",
                                "/usr/local/lib/faketime/libfaketime.so.1"}) {
        glob_t found{};
        std::string path;
        if (glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0) path = found.gl_pathv[0];
        globfree(&found);
        if (!path.empty()) return path;
    }
    return "";
}

}  // namespace

MovableClock::MovableClock(const std::string& dir) : file_(dir + "/clock"), library_(faketime_library()) {
    set(kFixedMoment);
}

void MovableClock::set(const std::string& moment) const {
    // A new file put in place whole, so that no look at the clock reads half a moment.
    const std::string next = file_ + ".next";
    std::ofstream(next) << moment << "\n";
    std::rename(next.c_str(), file_.c_str());
}

std::vector<std::string> MovableClock::environment() const {
    std::vector<std::string> env = fixed_clock_environment();
    env.push_back("LD_PRELOAD=" + library_);
    env.push_back("FAKETIME_TIMESTAMP_FILE=" + file_);
    // Read the file at every look, not once a few seconds.
    env.push_back("FAKETIME_NO_CACHE=1");
    return env;
}
