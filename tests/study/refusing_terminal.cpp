// Loaded into study with LD_PRELOAD: the terminal refuses every change of its mode, as
// one that cannot be switched to reading single keys would.
#include <cerrno>
#include <termios.h>

extern "C" int tcsetattr(int, int, const struct termios*) {
    errno = EINVAL;
    return -1;
}
