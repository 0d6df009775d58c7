// The time the screens show and the drill's wait after an answer: the system's, or a
// fixed time without any wait, so that whole screens can be compared and nothing
// depends on the hour or on the machine's speed.
#pragma once

#include <ctime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() const = 0;
    // Waits `milliseconds`.
    virtual void pause(int milliseconds) const = 0;
};

// The system's time and a real wait.
const Clock& system_clock();

// A clock that stands at one time and waits for nothing.
class FixedClock final : public Clock {
public:
    explicit FixedClock(std::time_t at) : at_(at) {}
    std::time_t now() const override { return at_; }
    void pause(int) const override {}

private:
    std::time_t at_;
};
