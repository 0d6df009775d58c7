// How well the chance to pass has foretold the exams taken: the mean of the chances given
// before the exams against the share of them passed. Calibrated, the two are close.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

// One past exam: the chance to pass given before it, in whole per cent (0 to 100, as
// whole_percent gives it), and whether it was passed.
struct ExamChance {
    int chance_percent = 0;
    bool passed = false;
};

// Fewer exams than this say too little to be shown.
inline constexpr std::size_t kCalibrationExams = 5;

struct Calibration {
    std::size_t exams = 0;       // the exams counted
    std::size_t passed = 0;      // of them, those passed
    double mean_chance = 0;      // the mean of their chances, in per cent
    double passed_percent = 0;   // passed x 100 / exams
};

// The figures over the exams whose chance is from 0 to 100 (others, such as a line of
// the history without a chance, are left out); nothing for fewer than kCalibrationExams
// such exams.
std::optional<Calibration> calibrate(std::span<const ExamChance> exams);
