// make_pool: writes a generated pool of a given size, for the whole-process benchmarks,
// memory checks and profiles.
//
//   make_pool PATH MEGABYTES [lf|crlf|csv|json] [short|long|kilobyte|page|largest] [QUESTIONS]
//
// MEGABYTES may have decimals (0.16); QUESTIONS, when given, stops the pool at that
// many questions, whichever comes first.
// lf (the default) and crlf write a pool file with those line ends, csv and json the
// layouts poolconv reads. Questions are short (the default, about 310 bytes each in a
// pool file), long (about 500), kilobyte (about 1 KB), page (about 6.5 KB) or largest (about 31 KB). It prints the size and the number of questions and of
// line feeds, so that a script can check what a program made of the file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/pool_generator.h"

int main(int argc, char** argv) {
    const char* const layout = argc >= 4 ? argv[3] : "lf";
    const char* const size = argc >= 5 ? argv[4] : "short";
    const double megabytes = argc >= 3 ? std::atof(argv[2]) : 0;
    const long long max_questions = argc >= 6 ? std::atoll(argv[5]) : 0;
    const bool known_layout = std::strcmp(layout, "lf") == 0 || std::strcmp(layout, "crlf") == 0 ||
                              std::strcmp(layout, "csv") == 0 || std::strcmp(layout, "json") == 0;
    const PoolShape* shape = std::strcmp(size, "short") == 0     ? &kShortQuestions
                             : std::strcmp(size, "long") == 0    ? &kLongQuestions
                             : std::strcmp(size, "kilobyte") == 0 ? &kKilobyteQuestions
                             : std::strcmp(size, "page") == 0    ? &kPageQuestions
                             : std::strcmp(size, "largest") == 0 ? &kLargestQuestions
                                                                 : nullptr;
    const bool known_size = shape != nullptr;
    if (argc < 3 || argc > 6 || !known_layout || !known_size || megabytes <= 0 || max_questions < 0) {
        std::printf("Usage:\n\t%s PATH MEGABYTES [lf|crlf|csv|json] [short|long|kilobyte|page|largest] [QUESTIONS]\n",
                    argc > 0 ? argv[0] : "make_pool");
        return 1;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(argv[1], "wb"), std::fclose);
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const auto bytes = static_cast<std::int64_t>(megabytes * 1000000);
    GeneratedPool pool;
    if (std::strcmp(layout, "csv") == 0) pool = write_csv_pool(out.get(), bytes, *shape);
    else if (std::strcmp(layout, "json") == 0) pool = write_json_pool(out.get(), bytes, *shape);
    else pool = write_pool(out.get(), bytes, std::strcmp(layout, "crlf") == 0 ? "\r\n" : "\n", *shape, max_questions);
    if (!pool.written || std::fclose(out.release()) != 0) {
        std::fprintf(stderr, "%s: write failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %lld bytes, %lld questions, %lld line feeds\n", argv[1], static_cast<long long>(pool.bytes),
                static_cast<long long>(pool.questions), static_cast<long long>(pool.line_feeds));
    return 0;
}
