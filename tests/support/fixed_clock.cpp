#include "tests/support/fixed_clock.h"

#include <cstdlib>

std::string under_fixed_clock(const std::string& command) {
    return std::string("faketime '") + kFixedMoment + "' " + command;
}

std::vector<std::string> fixed_clock_environment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options =
        std::string(asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
    return {"TZ=UTC", "FAKETIME_DONT_FAKE_MONOTONIC=1", "ASAN_OPTIONS=" + asan_options};
}
