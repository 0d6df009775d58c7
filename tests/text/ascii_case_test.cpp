// ASCII letters of either case alike, and nothing else folded.
#include "text/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AsciiCase, OnlyAsciiLettersCompareAlike) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    const Case cases[] = {
        {"TXT", "txt", true},
        {"OhM01", "ohm01", true},
        {"", "", true},
        {"txt", "txt ", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: bytes past ASCII stand only for themselves
        {"@", "`", false},                // one bit apart, as A and a are, yet no letters
        {"[", "{", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(equal_ignoring_case(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(AsciiCase, APrefixOfEitherCase) {
    EXPECT_TRUE(starts_with_ignoring_case("(FIGURE: circuit-2.png)", "(figure:"));
    EXPECT_TRUE(starts_with_ignoring_case("ohm01", "OHM"));
    EXPECT_TRUE(starts_with_ignoring_case("OHM", ""));
    EXPECT_FALSE(starts_with_ignoring_case("OH", "OHM"));
    EXPECT_FALSE(starts_with_ignoring_case("(figure;", "(figure:"));
}

}  // namespace
