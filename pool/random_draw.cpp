#include "pool/random_draw.h"

std::uint32_t SeededRandom::below(std::uint32_t bound) {
    // Numbers from the top of the engine's range that would favour the low remainders
    // are drawn again.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t usable = range - range % bound;
    for (;;) {
        const std::uint64_t value = static_cast<std::uint32_t>(engine_());
        if (value < usable) return static_cast<std::uint32_t>(value % bound);
    }
}
