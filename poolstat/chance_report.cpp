#include "poolstat/chance_report.h"

#include <cmath>
#include <cstdio>

#include "poolstat/render.h"
#include "progress/chance.h"
#include "progress/exam_shape.h"
#include "text/message_text.h"

namespace {

std::string count_of(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string exam_text(const ChanceReport& report) {
    std::string draw;
    if (report.questions < report.topics)
        draw = " from " + std::to_string(report.questions) + " of " + std::to_string(report.topics) + " topics";
    else if (report.questions > report.topics)
        draw = " from all " + count_of(report.topics, "topic", "topics");
    else
        draw = report.topics == 1 ? " from 1 topic" : ", one of each topic";
    return "  For an exam of " + count_of(report.questions, "question", "questions") + draw + ", pass mark " +
           std::to_string(report.pass_percent) + "% (" +
           std::to_string(answers_to_pass(report.questions, report.pass_percent)) + " right).\n";
}

std::string basis_text(const ChanceReport& report) {
    switch (report.basis) {
        case ChanceBasis::log:
            return "  Estimated by a model of memory from the answers in " + quoted_name(report.log_name) + ".\n";
        case ChanceBasis::unreadable_log: {
            std::string problem = report.log_problem;
            if (!problem.empty() && problem.back() == '\n') problem.pop_back();
            return "  Estimated from the counters alone: " + printable(problem) + "\n";
        }
        case ChanceBasis::counters: break;
    }
    return "  Estimated from the counters alone: no answer is logged yet.\n";
}

std::string calibration_text(const Calibration& calibration) {
    char text[160];
    std::snprintf(text, sizeof text, "  Before %zu exams it said %ld%% on average; %zu of them were passed (%ld%%).\n",
                  calibration.exams, std::lround(calibration.mean_chance), calibration.passed,
                  std::lround(calibration.passed_percent));
    return text;
}

std::string no_exam_text(const ChanceReport& report) {
    if (report.gradable == 0) return "no exam can be drawn: no question has an answer A to D.\n";
    return "no exam of " + count_of(report.questions, "question", "questions") + " can be drawn: the pool has " +
           count_of(report.gradable, "question", "questions") + " with an answer A to D.\n";
}

}  // namespace

ChanceReport make_chance_report(std::span<const IndexRecord> records, std::span<const double> chances,
                                std::size_t questions, int pass_percent) {
    ChanceReport report;
    const std::vector<ExamTopic> topics = exam_topics(records);
    report.topics = topics.size();
    report.gradable = gradable_questions(topics);
    report.questions = questions == 0 ? topics.size() : questions;
    report.pass_percent = pass_percent;
    report.chance = exam_pass_chance(topics, chances, report.questions, pass_percent);
    return report;
}

std::vector<ExamChance> past_chances(std::span<const ExamRecord> exams) {
    std::vector<ExamChance> past;
    for (const ExamRecord& exam : exams)
        if (exam.chance_percent >= 0 && !exam.ended_early) past.push_back({exam.chance_percent, exam.passed});
    return past;
}

std::string render_chance(const ChanceReport& report) {
    if (!report.chance) return "\nChance to pass: " + no_exam_text(report);
    std::string out = "\n" + pass_chance_text(*report.chance) + "\n" + exam_text(report) + basis_text(report);
    if (report.calibration) out += calibration_text(*report.calibration);
    return out;
}
