// A fixed clock for the real programs: they run under faketime, which stands the clock at
// one moment (and leaves the waits real), so that whole screens, the header's date
// included, can be compared with expected text.
#pragma once

#include <string>
#include <vector>

// The moment, and the header's date text for it in the time zone the environment sets.
inline constexpr char kFixedMoment[] = "2026-12-20 02:03:04";
inline constexpr char kFixedDate[] = "Sun Dec 20 02:03:04 2026";

// Sets the time zone (TZ) of this test process for its lifetime and puts the old one
// back, so that a fixed time gives one local date.
class FixedZone {
public:
    explicit FixedZone(const char* zone);
    ~FixedZone();
    FixedZone(const FixedZone&) = delete;
    FixedZone& operator=(const FixedZone&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

// `command` (a shell command's words) started under the fixed clock.
std::string under_fixed_clock(const std::string& command);

// What the environment of such a command needs: the time zone the date is shown in,
// waits that stay real, and the sanitizer build's runtime told that a library is loaded
// before it.
std::vector<std::string> fixed_clock_environment();

// A clock that stands at a moment until the test moves it on: the command is started with
// faketime's library preloaded, which reads the moment from a file at every look at the
// clock. So a test sees a time limit run out without waiting for it, whatever the
// machine's speed.
class MovableClock {
public:
    // The clock stands at kFixedMoment; the moment's file lives in `dir`.
    explicit MovableClock(const std::string& dir);
    // Whether faketime's library was found.
    bool available() const { return !library_.empty(); }
    // Moves the clock to `moment` ("2026-12-20 02:04:05"), where it stands again.
    void set(const std::string& moment) const;
    // The environment of a command under this clock, fixed_clock_environment's included.
    std::vector<std::string> environment() const;

private:
    std::string file_;
    std::string library_;
};
