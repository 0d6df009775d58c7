// Start-up and the question screen over arbitrary index files, against a small pool.
// Whatever a record holds (any offset, length, counters, letter, an ID without a NUL),
// it is loaded the way start-up loads it and shown, the drill runs (without a keyboard
// it ends at its first prompt) and the summary rewrites the index, which must come out
// byte for byte as it went in. The screen output is checked too: the pool's bytes never
// reach the terminal as control sequences.
//
// Input: one byte that picks the screen width, two bytes of cutoff, then the index file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "console/clock.h"
#include "console/console.h"
#include "console/screen_text.h"
#include "screens/question.h"
#include "study/display.h"
#include "study/drill.h"
#include "study/session.h"
#include "study/summary.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Three questions, one of them with an escape sequence, a C1 control, a bell and bytes
// that are not UTF-8 in its text, one longer than the display's copy buffer.
std::string pool_bytes() {
    std::string pool = "Q1 A\nWhich unit measures current?\nA. Ampere  B. Volt\n\n\n";
    pool += "Q2 Y\nDraw \x1b[2J\x1b]0;title\a it\x9b" "31m \xff\xc3\xa9\xc2\x9b\r\n\x01\x7f\n\n\n";
    pool += "Q3 b\n";
    for (int i = 0; i < 30; ++i) pool += "A line of a long question text, " + std::to_string(i) + ".\n";
    return pool;
}

std::string folder, pool_name, index_name;
int screen_file = -1;
int real_stdout = -1;

void set_up() {
    if (!folder.empty()) return;
    char pattern[] = "/dev/shm/index_display.XXXXXX";
    char fallback[] = "/tmp/index_display.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) made = mkdtemp(fallback);
    FUZZ_CHECK(made != nullptr);
    folder = made;
    pool_name = folder + "/pool.txt";
    index_name = folder + "/pool.idx";
    const std::string pool = pool_bytes();
    std::FILE* file = std::fopen(pool_name.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    std::fwrite(pool.data(), 1, pool.size(), file);
    std::fclose(file);
    screen_file = memfd_create("screen", 0);
    real_stdout = dup(STDOUT_FILENO);
    FUZZ_CHECK(screen_file >= 0 && real_stdout >= 0);
    std::atexit([] {
        std::remove(pool_name.c_str());
        std::remove(index_name.c_str());
        rmdir(folder.c_str());
    });
}

void write_index(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(index_name.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}

std::string read_index() {
    std::string bytes;
    std::FILE* file = std::fopen(index_name.c_str(), "rb");
    FUZZ_CHECK(file != nullptr);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// Standard output goes to a memory file for one input; what reached it comes back.
void start_screen() {
    std::fflush(stdout);
    FUZZ_CHECK(ftruncate(screen_file, 0) == 0);
    FUZZ_CHECK(lseek(screen_file, 0, SEEK_SET) == 0);
    FUZZ_CHECK(dup2(screen_file, STDOUT_FILENO) == STDOUT_FILENO);
}

std::string screen_output() {
    std::fflush(stdout);
    FUZZ_CHECK(dup2(real_stdout, STDOUT_FILENO) == STDOUT_FILENO);
    const off_t size = lseek(screen_file, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    FUZZ_CHECK(pread(screen_file, bytes.data(), bytes.size(), 0) == size);
    return bytes;
}

// Valid UTF-8 throughout, and no control character but bell, backspace, tab, line feed
// and carriage return (no ESC, no C1 control): nothing the terminal would act on.
void check_screen(const std::string& output) {
    const auto* p = reinterpret_cast<const unsigned char*>(output.data());
    std::size_t i = 0;
    while (i < output.size()) {
        char32_t c = 0;
        const int n = utf8_sequence(p + i, output.size() - i, &c);
        FUZZ_CHECK(n > 0);
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        FUZZ_CHECK(!control || c == 7 || c == 8 || c == 9 || c == 10 || c == 13);
        i += static_cast<std::size_t>(n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    set_up();
    static const int widths[] = {0, 1, 20, 38, 39, 45, 80, 81, 132, 300};
    Console console;
    // Lines of text at the width: the output is no terminal.
    console.set_size(Size{widths[data[0] % (sizeof widths / sizeof widths[0])], 0});
    const FixedClock clock(0);
    std::uint16_t cutoff_bits;
    std::memcpy(&cutoff_bits, data + 1, 2);
    const std::uint8_t* index = data + 3;
    const std::size_t index_size = size - 3;
    write_index(index, index_size);

    start_screen();
    Session session;
    session.clock = &clock;
    session.pool_name = pool_name;
    session.index_name = index_name;
    session.cutoff = static_cast<std::int16_t>(cutoff_bits % 32767 + 1);
    session.pool_stream.reset(std::fopen(pool_name.c_str(), "rb"));
    FUZZ_CHECK(session.pool_stream != nullptr);
    FUZZ_CHECK(load_index(session, nullptr));
    hash_texts_as_they_are(session);
    FUZZ_CHECK(static_cast<std::size_t>(session.record_count) == index_size / kRecordBytes);
    session.open_count = count_open(session);
    {
        QuestionModel question;
        std::string text;
        const ScreenOf<QuestionModel> screen(question, draw_question);
        for (std::size_t i = 0; i < session.records.size(); ++i) {
            prepare_question(question, session.open_count, session.records[i], session.text_hashes[i],
                             session.pool_stream.get(), text, clock);
            console.show(screen);
        }
        console.leave();
    }
    if (session.open_count > 0) {
        run_drill(console, session);
        FUZZ_CHECK(finish_session(console, session, nullptr));
    }
    check_screen(screen_output());

    // No key was pressed: nothing may have changed, the bytes after the last whole
    // record included.
    FUZZ_CHECK(read_index() == std::string(reinterpret_cast<const char*>(index), index_size));
    return 0;
}
