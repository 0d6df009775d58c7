// indexer's writing of a new index in batches against writing each record straight to
// the stream: on a disk that fills up at any byte, both leave the same bytes, the same
// message naming the same question, and the same status, also when the pool has a fault
// further on.
#include "indexer/index_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string>

#include "cli/exit_status.h"
#include "index/writer.h"
#include "indexer/scan_status.h"
#include "pool/line_reader.h"
#include "tests/support/streams.h"

namespace {

// A disk with room for `room` bytes: a write that finds less room takes what fits, and
// one that finds none fails as a full disk does.
struct Disk {
    std::size_t room;
    std::string bytes;
};

ssize_t write_to_disk(void* cookie, const char* data, std::size_t size) {
    auto* disk = static_cast<Disk*>(cookie);
    const std::size_t taken = std::min(size, disk->room - disk->bytes.size());
    disk->bytes.append(data, taken);
    if (taken == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    return static_cast<ssize_t>(taken);
}

// Each record written with an fwrite of its own, the plain way, and the stream flushed
// and closed at the end; a write that fails only then names the last record.
struct RecordAtATime final : QuestionSink {
    explicit RecordAtATime(std::FILE* index_stream) : index_stream(index_stream) {}
    bool take(const IndexRecord& record, std::string* err) override {
        last_record = record;
        const RecordBytes bytes = encode_record(record);
        if (std::fwrite(bytes.data(), 1, bytes.size(), index_stream) == bytes.size()) return true;
        *err = "Error " + std::to_string(std::ferror(index_stream) != 0 ? 32 : 0) + " writing question `" +
               record_id(record) + "'\n";
        return false;
    }
    bool close(std::string* err) {
        const bool flushed = std::fflush(index_stream) == 0;
        const bool error_indicator = std::ferror(index_stream) != 0;
        const bool closed = std::fclose(index_stream) == 0;
        if (flushed && !error_indicator && closed) return true;
        *err = "Error " + std::to_string(error_indicator ? 32 : 0) + " writing question `" + record_id(last_record) +
               "'\n";
        return false;
    }
    std::FILE* index_stream;
    IndexRecord last_record;
};

// indexer's own: the one writer's batches.
struct InBatches final : QuestionSink {
    explicit InBatches(std::FILE* index_stream) : index_stream(index_stream), sink(index_stream) {}
    bool take(const IndexRecord& record, std::string* err) override { return sink.take(record, err); }
    bool finish(std::string* err) override { return sink.finish(err); }
    bool close(std::string* err) { return finish_new_index(index_stream, sink.writer, err); }
    std::FILE* index_stream;
    IndexSink sink;
};

struct Outcome {
    int status = -1;
    std::string message;
    std::string disk;
};

// Indexes `pool` as indexer does, onto a disk with room for `room` bytes.
template <typename Writer>
Outcome index_onto_disk(const std::string& pool, std::size_t room) {
    Disk disk{room, {}};
    std::FILE* index = fopencookie(&disk, "w", {nullptr, write_to_disk, nullptr, nullptr});
    InputStream input(pool);
    LineReader reader(input.get());
    Writer writer(index);
    Outcome outcome;
    const ScanEnd end = scan_pool(reader, writer, &outcome.message);
    outcome.status = indexer_status(end);
    if (end != ScanEnd::done) std::fclose(index);
    else if (!writer.close(&outcome.message)) outcome.status = indexer_exit::kWriteFailed;
    outcome.disk = disk.bytes;
    return outcome;
}

std::string pool_of(int questions, bool fault_after) {
    std::string pool;
    for (int i = 0; i < questions; ++i) pool += "Q" + std::to_string(1000 + i) + " A\nText.\n\n\n";
    if (fault_after) pool += "Q2345678901 B\nText.\n";
    return pool;
}

// What happened, in words: a full disk is told apart by the question it struck.
std::string outcome_kind(const Outcome& outcome, int questions) {
    if (outcome.status == indexer_exit::kDone) return "written";
    if (outcome.message.find("writing question") == std::string::npos) return "pool fault";
    const std::string last = "`Q" + std::to_string(1000 + questions - 1) + "'";
    return outcome.message.find(last) != std::string::npos ? "write failed at the last record"
                                                            : "write failed before the last record";
}

TEST(IndexWriter, FailsWhereARecordAtATimeWould) {
    const int question_counts[] = {0, 1, 169, 170, 171, 340, 341, 500, 1000};
    const std::size_t rooms[] = {0, 1, 23, 24, 4079, 4080, 4095, 4096, 4097, 8191, 8192, 8200, 12000, 1 << 20};
    std::set<std::string> outcomes;  // that the cases reach
    for (const bool fault_after : {false, true}) {
        for (const int questions : question_counts) {
            const std::string pool = pool_of(questions, fault_after);
            for (const std::size_t room : rooms) {
                SCOPED_TRACE(std::to_string(questions) + " questions" + (fault_after ? " and a fault" : "") +
                             ", room for " + std::to_string(room) + " bytes");
                const Outcome want = index_onto_disk<RecordAtATime>(pool, room);
                const Outcome got = index_onto_disk<InBatches>(pool, room);
                EXPECT_EQ(got.status, want.status);
                EXPECT_EQ(got.message, want.message);
                EXPECT_EQ(got.disk, want.disk);
                outcomes.insert(outcome_kind(want, questions) + (fault_after ? ", fault after" : ""));
            }
        }
    }
    // A full disk in the middle of the records and at the last one (the final flush),
    // before a fault of the pool, and no full disk at all.
    for (const char* kind : {"written", "write failed before the last record", "write failed at the last record",
                             "pool fault, fault after", "write failed before the last record, fault after"})
        EXPECT_TRUE(outcomes.count(kind)) << kind;
}

}  // namespace
