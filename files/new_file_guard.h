// A named new file that is removed when a signal ends the program, for the one way out
// that no destructor sees. Only the file replacement uses it, for its new file while that
// has a name but is not yet in its place. The signal work itself is the terminal layer's
// (console/terminal.h): a program that replaces files hands it over once, at its start,
// with install_ending_signal_guard. Without it the guard does nothing, and a signal may
// leave such a file behind, which the next replacement of the same file removes.
#pragma once

#include <string>

struct EndingSignalGuard {
    void (*hold)();                               // hold back the signals that end the program
    void (*release)();                            // let them act again
    void (*remove_on_signal)(const char* path);  // from now on such a signal removes `path` first
    void (*forget)();                             // and no longer
};

void install_ending_signal_guard(const EndingSignalGuard& guard);

// Holds back the signals that end a program and come from outside it (Ctrl+C, kill,
// a closed pipe, a terminal that hangs up, a timer) for as long as it lives; one that
// comes meanwhile acts when it ends. The steps it guards are never cut in between.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// From now on a signal that ends the program (those held back above, and a fault or an
// abort) first removes `path`, until forget_on_signal. One file at a time; a signal
// that the program ignores or handles itself is left as it is. Call it while the
// signals are held, so that the file is never there without this guard.
void remove_on_signal(const std::string& path);
void forget_on_signal();
