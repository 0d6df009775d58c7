#include "poolexam/prepare.h"

#include "cli/exit_status.h"
#include "pool/open_with_index.h"
#include "history/answer_log.h"
#include "index/no_index_hint.h"
#include "pool/random_draw.h"
#include "progress/chance.h"
#include "progress/exam_draw.h"
#include "progress/question_chances.h"
#include "text/message_text.h"

namespace {

// The chance to pass an exam of `count` questions drawn from `topics`, each question's
// chance from the answer log where it can be read, else from its record, at the exam's
// clock. A log that cannot be read is kept to be said after the exam.
std::optional<double> chance_to_pass(Exam& exam, const std::vector<ExamTopic>& topics, std::size_t count) {
    AnswerLogContents log;
    if (!read_answer_log(answer_log_name(exam.index_name), log, &exam.answer_log.unread)) log = {};
    const std::vector<double> chances = question_chances(exam.records, log.answers, exam.clock->now());
    return exam_pass_chance(topics, chances, count, exam.pass_percent);
}

}  // namespace

void set_exam_questions(Exam& exam, const std::vector<std::size_t>& positions) {
    // A generator apart from the draw's, and from the same seed.
    SeededRandom orders(exam.seed ^ 0x5bd1e995u);
    exam.state.questions.clear();
    for (const std::size_t position : positions) {
        ExamQuestion question;
        question.record = position;
        question.shuffle_seed = orders.below(0xFFFFFFFFu);
        exam.state.questions.push_back(question);
    }
}

bool prepare_exam(Exam& exam, const std::string& typed_name, std::size_t count, Failure* failure) {
    if (!open_pool_and_index(exam.pool_name, exam.index_name, exam.pool_stream, exam.index_stream, exam.records,
                             failure, &exam.text_hashes)) {
        if (failure != nullptr && failure->status == poolexam_exit::kIndexUnusable)
            add_no_index_hint(exam.index_name, typed_name, failure->message);
        return false;
    }
    exam.answer_log.log.name = answer_log_name(exam.index_name);
    const std::vector<ExamTopic> topics = exam_topics(exam.records);
    const std::size_t gradable = gradable_questions(topics);
    const std::string pool = quoted_name(exam.pool_name);
    if (gradable == 0)
        return fail(failure, poolexam_exit::kNoSuchExam,
                    "Pool " + pool + " has no question with an answer A to D: there is nothing to examine\n");
    if (count == 0) count = topics.size();
    if (count > gradable)
        return fail(failure, poolexam_exit::kNoSuchExam,
                    "Pool " + pool + " has " + std::to_string(gradable) + " question" + (gradable == 1 ? "" : "s") +
                        " with an answer A to D, fewer than the " + std::to_string(count) + " asked for\n");
    set_exam_questions(exam, draw_exam(topics, count, exam.seed));
    exam.pool_topics = topics.size();
    exam.chance = chance_to_pass(exam, topics, count);
    return true;
}
