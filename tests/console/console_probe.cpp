// Calls the console's operations in the order its arguments name them, so that the
// tests can drive the console inside a real terminal. The probe's screen is what the
// steps wrote since the last clear: each step that writes adds to it and draws what is
// new. Arguments:
//   capture  banner  clear  drain  pause  ignore-int  fill  await
//   pause=TEXT  print=TEXT  error=TEXT  pool=TEXT  glyph=N  exit=N
//   (TEXT with \n \r \t \xHH)
//   key  keys=N  waiting  pending  cols  echo-keys (each key on a line until q)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "console/banner.h"
#include "console/console.h"
#include "screens/question.h"
#include "screens/transcript.h"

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

struct ProbeScreen {
    bool banner = false;
    Transcript text;
};

void draw_probe(const ProbeScreen& screen, Size, FrameWriter& out) {
    if (screen.banner) write_banner(out);
    screen.text.write_to(out);
}

Console console;
ProbeScreen probe;
const ScreenOf<ProbeScreen> probe_screen(probe, draw_probe);

void add(const std::string& text) {
    probe.text.print("%s", text.c_str());
    console.update();
}

void new_screen(bool banner) {
    probe.banner = banner;
    probe.text.clear();
    console.show(probe_screen);
}

// The next code, -1 when the keyboard cannot be read.
int read_code() {
    const std::optional<unsigned char> code = console.read_code();
    return code ? *code : -1;
}

// One key as its codes: a first code of 0 or 224 with a pending second one takes both.
std::string next_key_codes() {
    const int first = read_code();
    std::string codes = std::to_string(first);
    if ((first == 0 || first == 224) && console.pending_code() != 0) codes += " " + std::to_string(read_code());
    return codes;
}

bool run_step(const std::string& step, int* status) {
    const std::size_t equals = step.find('=');
    const std::string name = step.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : unescape(step.c_str() + equals + 1);
    if (name == "capture") {
        std::string err;
        if (!console.capture(&err)) {
            std::fputs(err.c_str(), stderr);
            *status = 5;
            return false;
        }
        new_screen(false);
    } else if (name == "banner") {
        new_screen(true);
    } else if (name == "clear") {
        new_screen(false);
    } else if (name == "drain") {
        console.drain_keyboard();
    } else if (name == "pause") {
        console.drain_keyboard();
        if (equals != std::string::npos) add(value);
        console.read_key(kAnyKey);
    } else if (name == "ignore-int") {
        std::string err;
        if (!console.ignore_interrupt(&err)) std::fputs(err.c_str(), stderr);
    } else if (name == "fill") {
        add(std::string(static_cast<std::size_t>(console.size().cols), 'x'));
    } else if (name == "await") {
        while (console.key_waiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } else if (name == "print") {
        add(value);
    } else if (name == "error") {
        probe.text.error("%s", value.c_str());
        console.update();
    } else if (name == "pool") {
        probe.text.pool_text(value);
        console.update();
    } else if (name == "glyph") {
        add(cp437_glyph(static_cast<unsigned char>(std::atoi(value.c_str())), console.charset()));
    } else if (name == "exit") {
        *status = std::atoi(value.c_str());
        return false;
    } else if (name == "key") {
        add("key=" + std::to_string(read_code()) + "\n");
    } else if (name == "keys") {
        std::string codes;
        for (int i = std::atoi(value.c_str()); i > 0; --i) codes += " " + std::to_string(read_code());
        add("keys=" + codes.substr(codes.empty() ? 0 : 1) + "\n");
    } else if (name == "waiting") {
        add("waiting=" + std::to_string(console.key_waiting()) + "\n");
    } else if (name == "pending") {
        add("pending=" + std::to_string(console.pending_code()) + "\n");
    } else if (name == "cols") {
        add("cols=" + std::to_string(console.size().cols) + "\n");
    } else if (name == "echo-keys") {
        for (int count = 1;; ++count) {
            const std::string codes = next_key_codes();
            add("#" + std::to_string(count) + " " + codes + "\n");
            if (codes == "113" || codes == "-1") break;
        }
    } else {
        std::fprintf(stderr, "unknown step `%s'\n", step.c_str());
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
