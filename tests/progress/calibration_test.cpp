// The chances given before past exams against how many were passed.
#include "progress/calibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Calibrate, MeanChanceAgainstTheSharePassed) {
    const std::vector<ExamChance> exams = {{80, true}, {65, false}, {90, true}, {40, false}, {72, true}, {99, true}};
    const std::optional<Calibration> calibration = calibrate(exams);
    ASSERT_TRUE(calibration.has_value());
    EXPECT_EQ(calibration->exams, 6u);
    EXPECT_EQ(calibration->passed, 4u);
    EXPECT_NEAR(calibration->mean_chance, 446.0 / 6, 1e-12);
    EXPECT_NEAR(calibration->passed_percent, 400.0 / 6, 1e-12);
}

TEST(Calibrate, NeedsFiveExamsWithAChance) {
    std::vector<ExamChance> exams = {{0, false}, {100, true}, {50, true}, {50, false}};
    EXPECT_FALSE(calibrate(exams).has_value()) << "four exams";
    // Exams from before the chance was kept, or with a chance no estimate gives, do not count.
    exams.push_back({-1, true});
    exams.push_back({101, false});
    EXPECT_FALSE(calibrate(exams).has_value()) << "still four with a chance";
    exams.push_back({25, false});
    const std::optional<Calibration> calibration = calibrate(exams);
    ASSERT_TRUE(calibration.has_value());
    EXPECT_EQ(calibration->exams, 5u);
    EXPECT_EQ(calibration->passed, 2u);
    EXPECT_NEAR(calibration->mean_chance, 45.0, 1e-12);
    EXPECT_NEAR(calibration->passed_percent, 40.0, 1e-12);
    EXPECT_FALSE(calibrate({}).has_value());
}

}  // namespace
