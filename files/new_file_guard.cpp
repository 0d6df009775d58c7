#include "files/new_file_guard.h"

namespace {

void nothing() {}
void nothing_for(const char*) {}

EndingSignalGuard installed = {nothing, nothing, nothing_for, nothing};

}  // namespace

void install_ending_signal_guard(const EndingSignalGuard& guard) { installed = guard; }

EndingSignalsHeld::EndingSignalsHeld() { installed.hold(); }

EndingSignalsHeld::~EndingSignalsHeld() { installed.release(); }

void remove_on_signal(const std::string& path) { installed.remove_on_signal(path.c_str()); }

void forget_on_signal() { installed.forget(); }
