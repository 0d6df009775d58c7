#include "console/clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Clock {
public:
    std::time_t now() const override { return std::time(nullptr); }
    void pause(int milliseconds) const override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace

const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}
