#include "tests/support/fixed_clock.h"

#include <cstdlib>
#include <ctime>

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

std::string under_fixed_clock(const std::string& command) {
    // -f: the moment as it stands, which stops the clock there (without it the clock
    // would start at the moment and run on).
    return std::string("faketime -f '") + kFixedMoment + "' " + command;
}

std::vector<std::string> fixed_clock_environment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options =
        std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
    return {"TZ=UTC", "FAKETIME_DONT_FAKE_MONOTONIC=1", "ASAN_OPTIONS=" + asan_options};
}
