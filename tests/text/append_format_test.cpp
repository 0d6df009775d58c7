// printf into a string, short texts and texts longer than the formatting buffer.
#include "text/append_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AppendFormat, AppendsAfterWhatTheStringHoldsWhateverTheLength) {
    for (const std::size_t length : {0u, 1u, 254u, 255u, 256u, 257u, 5000u}) {
        const std::string word(length, 'x');
        std::string out = "Pool `OHM01': ";
        append_format(out, "%s|%d", word.c_str(), 42);
        EXPECT_EQ(out, "Pool `OHM01': " + word + "|42") << length;
    }
}

TEST(AppendFormat, KeepsANulThatTheFormatWrites) {
    std::string out = "ab";
    append_format(out, "%c%c", '\0', 'c');
    EXPECT_EQ(out, std::string("ab\0c", 4));
}

}  // namespace
