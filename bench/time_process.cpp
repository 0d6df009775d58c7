// time_process: the wall time of one run of a program, from its start to its end, for
// the whole-process benchmarks (bench/process_timing.sh). The program's standard output
// goes to /dev/null, its standard error stays; time_process prints the microseconds on
// its own standard output, then the microseconds of processor time that the program
// used (user and system), and ends with the program's exit status (127 when it could not
// be started, 128 + N when signal N ended it).
//
//   time_process PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

long long now_microseconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

long long microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage:\n\t%s PROGRAM [ARGUMENT...]\n", argc > 0 ? argv[0] : "time_process");
        return 2;
    }
    const int null_output = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_output < 0) {
        std::perror("/dev/null");
        return 2;
    }
    std::fflush(stdout);
    const long long start = now_microseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        dup2(null_output, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno == EINTR) continue;
        std::perror("wait4");
        return 2;
    }
    const long long elapsed = now_microseconds() - start;
    std::printf("%lld %lld\n", elapsed, microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
