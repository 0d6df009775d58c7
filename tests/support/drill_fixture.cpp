#include "tests/support/drill_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "tests/support/temp_dir.h"

std::vector<IndexRecord> write_fixture(const std::string& base, const std::vector<FixtureQuestion>& questions) {
    std::string pool;
    std::vector<IndexRecord> records;
    for (const auto& q : questions) {
        pool += q.id + " " + q.letter + "\n";
        IndexRecord record;
        set_record_id(record, q.id);
        record.answer_letter = q.letter;
        record.text_offset = static_cast<std::int32_t>(pool.size());
        record.text_bytes = static_cast<std::int16_t>(q.text.size());
        records.push_back(record);
        pool += q.text + "\n\n";
    }
    write_file(base + ".txt", pool);
    write_file(base + ".idx", index_bytes(records));
    return records;
}

std::vector<FixtureQuestion> three_questions() {
    return {
        {"QA1", 'A', "Which unit measures electric current?\nA. Ampere  B. Volt  C. Ohm  D. Watt\n"},
        {"QB1", 'B', "Which unit measures power?\nA. Volt  B. Watt  C. Farad  D. Henry\n"},
        {"QY1", 'Y', "Draw a series circuit of a cell, a switch and a lamp,\nthen compare it with figure 1 in the notes.\n"},
    };
}

namespace {

int temp_file() {
    char name[] = "/tmp/poolcapture.XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) unlink(name);
    return fd;
}

std::string drain(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

OutputCapture::OutputCapture() {
    std::fflush(stdout);
    std::fflush(stderr);
    out_file_ = temp_file();
    err_file_ = temp_file();
    saved_out_ = dup(1);
    saved_err_ = dup(2);
    dup2(out_file_, 1);
    dup2(err_file_, 2);
}

CapturedOutput OutputCapture::finish() {
    std::fflush(stdout);
    std::fflush(stderr);
    if (saved_out_ >= 0) {
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
        saved_out_ = saved_err_ = -1;
    }
    CapturedOutput result{drain(out_file_), drain(err_file_)};
    return result;
}

OutputCapture::~OutputCapture() {
    finish();
    close(out_file_);
    close(err_file_);
}
