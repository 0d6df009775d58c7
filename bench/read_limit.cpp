// read_limit: the plain limit of indexer's job as a whole process. It reads POOL in
// blocks of 128 KiB into a block that starts at a page boundary, counts the line feeds
// with memchr, writes BYTES zero bytes to OUTPUT (truncated first, as indexer truncates
// its index) in blocks of the same size, and prints the count of line feeds.
//
//   read_limit POOL OUTPUT BYTES
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_files.h"
#include "pool/line_reader.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage:\n\t%s POOL OUTPUT BYTES\n", argc > 0 ? argv[0] : "read_limit");
        return 1;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    PageAlignedBytes block(kLimitBlockBytes);
    const long long line_feeds = count_line_feeds(in, block.data());
    const bool read_failed = std::ferror(in) != 0;
    std::fclose(in);

    std::memset(block.data(), 0, kLimitBlockBytes);
    for (long long left = std::atoll(argv[3]); left > 0;) {
        const std::size_t bytes = left < static_cast<long long>(kLimitBlockBytes) ? static_cast<std::size_t>(left)
                                                                                  : kLimitBlockBytes;
        if (std::fwrite(block.data(), 1, bytes, out) != bytes) break;
        left -= static_cast<long long>(bytes);
    }
    if (read_failed || std::fclose(out) != 0) {
        std::fprintf(stderr, "read_limit: a read or a write failed\n");
        return 1;
    }
    std::printf("%lld\n", line_feeds);
    return 0;
}
