#include "progress/calibration.h"

std::optional<Calibration> calibrate(std::span<const ExamChance> exams) {
    Calibration calibration;
    long long chance_sum = 0;
    for (const ExamChance& exam : exams) {
        if (exam.chance_percent < 0 || exam.chance_percent > 100) continue;
        ++calibration.exams;
        chance_sum += exam.chance_percent;
        if (exam.passed) ++calibration.passed;
    }
    if (calibration.exams < kCalibrationExams) return std::nullopt;
    const double counted = static_cast<double>(calibration.exams);
    calibration.mean_chance = static_cast<double>(chance_sum) / counted;
    calibration.passed_percent = static_cast<double>(calibration.passed) * 100 / counted;
    return calibration;
}
