// Calls the console layer's operations in the order its arguments name them, so that
// the tests can drive the layer inside a real terminal. Arguments:
//   capture  banner  clear  drain  pause  ignore-int  fill  await
//   pause=TEXT  print=TEXT  error=TEXT  pool=TEXT  glyph=N  exit=N
//   (TEXT with \n \r \t \xHH)
//   key  keys=N  waiting  pending  cols  echo-keys (each key on a line until q)
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "console/console.h"

namespace {

std::string unescape(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '\\' || p[1] == '\0') {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                const char hex[3] = {p[1], p[1] ? p[2] : '\0', '\0'};
                out += static_cast<char>(std::strtol(hex, nullptr, 16));
                p += 2;
                break;
            }
            default: out += *p; break;
        }
    }
    return out;
}

// One key as its codes: a first code of 0 or 224 with a pending second one takes both.
std::string next_key_codes() {
    const int first = read_key();
    std::string codes = std::to_string(first);
    if ((first == 0 || first == 224) && pending_code() != 0) codes += " " + std::to_string(read_key());
    return codes;
}

bool run_step(const std::string& step, int* status) {
    const std::size_t equals = step.find('=');
    const std::string name = step.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : unescape(step.c_str() + equals + 1);
    if (name == "capture") {
        if (!capture_console()) {
            *status = 5;
            return false;
        }
    } else if (name == "banner") {
        draw_banner();
    } else if (name == "clear") {
        clear_screen();
    } else if (name == "drain") {
        drain_keyboard();
    } else if (name == "pause") {
        pause_for_key(equals == std::string::npos ? nullptr : value.c_str());
    } else if (name == "ignore-int") {
        console_ignore_interrupt();
    } else if (name == "fill") {
        console_print("%s", std::string(screen_cols(), 'x').c_str());
    } else if (name == "await") {
        while (key_waiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } else if (name == "print") {
        console_print("%s", value.c_str());
    } else if (name == "error") {
        console_error("%s", value.c_str());
    } else if (name == "pool") {
        console_pool_text(value.data(), value.size());
    } else if (name == "glyph") {
        console_glyph(static_cast<unsigned char>(std::atoi(value.c_str())));
    } else if (name == "exit") {
        *status = std::atoi(value.c_str());
        return false;
    } else if (name == "key") {
        console_print("key=%d\n", read_key());
    } else if (name == "keys") {
        std::string codes;
        for (int i = std::atoi(value.c_str()); i > 0; --i) codes += " " + std::to_string(read_key());
        console_print("keys=%s\n", codes.c_str() + (codes.empty() ? 0 : 1));
    } else if (name == "waiting") {
        console_print("waiting=%d\n", key_waiting());
    } else if (name == "pending") {
        console_print("pending=%d\n", pending_code());
    } else if (name == "cols") {
        console_print("cols=%u\n", static_cast<unsigned>(screen_cols()));
    } else if (name == "echo-keys") {
        for (int count = 1;; ++count) {
            const std::string codes = next_key_codes();
            console_print("#%d %s\n", count, codes.c_str());
            if (codes == "113" || codes == "-1") break;
        }
    } else {
        console_error("unknown step `%s'\n", step.c_str());
        *status = 2;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i)
        if (!run_step(argv[i], &status)) break;
    return status;
}
