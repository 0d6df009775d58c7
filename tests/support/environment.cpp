#include "tests/support/environment.h"

#include <cstdlib>

#include "tests/support/text.h"

namespace {

const std::string kAsan = "ASAN_OPTIONS=";

}  // namespace

std::vector<std::string> with_asan_option(std::vector<std::string> env, const std::string& option) {
    for (std::string& entry : env) {
        if (entry.rfind(kAsan, 0) != 0) continue;
        entry += (entry.size() > kAsan.size() ? ":" : "") + option;
        return env;
    }
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string options = inherited != nullptr && *inherited != '\0' ? std::string(inherited) + ":" : "";
    env.push_back(kAsan + options + option);
    return env;
}

std::vector<std::string> preload_environment(const std::string& library) {
    return with_asan_option({"LD_PRELOAD=" + library}, "verify_asan_link_order=0");
}

std::string shell_assignments(const std::vector<std::string>& env) {
    std::string out;
    for (const std::string& entry : env) {
        const std::size_t equals = entry.find('=');
        out += entry.substr(0, equals + 1) + shell_quoted(entry.substr(equals + 1)) + " ";
    }
    return out;
}
