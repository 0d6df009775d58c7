// The scan's records straight into a new index, through the one writer of index records.
#pragma once

#include <cstdio>
#include <string>

#include "index/writer.h"
#include "pool/scan.h"

struct IndexSink final : QuestionSink {
    explicit IndexSink(std::FILE* index_stream) : writer(index_stream) {}
    bool take(const IndexRecord& record, std::string* err) override { return writer.add(record, err); }
    // After a failed write the batch is empty, and the scan has stopped.
    bool finish(std::string* err) override { return writer.flush(err); }

    IndexWriter writer;
};
