// make_pool: writes a generated pool of a given size, for memory checks and profiles.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/pool_generator.h"

int main(int argc, char** argv) {
    const bool crlf = argc == 4 && std::strcmp(argv[3], "crlf") == 0;
    const bool lf = argc == 3 || (argc == 4 && std::strcmp(argv[3], "lf") == 0);
    const long long megabytes = argc >= 3 ? std::atoll(argv[2]) : 0;
    if ((!lf && !crlf) || megabytes <= 0) {
        std::printf("Usage:\n\t%s pool.txt megabytes [lf|crlf]\n", argc > 0 ? argv[0] : "make_pool");
        return 1;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(argv[1], "wb"), std::fclose);
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const GeneratedPool pool = write_pool(out.get(), megabytes * 1000000, crlf ? "\r\n" : "\n");
    if (!pool.written || std::fclose(out.release()) != 0) {
        std::fprintf(stderr, "%s: write failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %lld bytes, %lld questions\n", argv[1], static_cast<long long>(pool.bytes),
                static_cast<long long>(pool.questions));
    return 0;
}
