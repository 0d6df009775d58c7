#include "poolexam/exam.h"

#include "text/message_text.h"
#include "console/console.h"
#include "index/writer.h"
#include "poolexam/score.h"
#include "screens/question_screen.h"

namespace {

constexpr int kLineFeed = 10;

bool exam_key(int key) { return key == kLater || key == kLineFeed || key == 'X' || (key >= 'A' && key <= 'D'); }

const char* plural(std::size_t n) { return n == 1 ? "" : "s"; }

// Counts the answer and saves it; a failed save is reported and waits for a key, and
// the answer stays in memory for the rewrite at the end.
void save_answer(Exam& exam, ExamQuestion& question, int key) {
    question.given = static_cast<char>(key);
    IndexRecord& record = exam.records[question.record];
    count_answer(record, key == static_cast<unsigned char>(record.answer_letter));
    if (!write_record_at(exam.index_stream.get(), question.record, record)) report_unsaved_answer();
}

}  // namespace

int read_exam_key(int (*next_code)()) {
    const int key = read_accepted_key(exam_key, next_code);
    return key == kLineFeed ? kLater : key;
}

void show_introduction(const Exam& exam) {
    const std::size_t count = exam.questions.size();
    const std::size_t topics = exam.pool_topics;
    const int needed = pass_count(count, exam.pass_percent);
    draw_banner();
    console_print(
        "Please refer to the file STUDY.DOC for information regarding the\n"
        "use and distribution of this program.\n\n"
        " Pool file: \"%s\"\nIndex file: \"%s\"\n",
        message_text(exam.pool_name).c_str(), message_text(exam.index_name).c_str());
    if (count == topics) {
        console_print("This practice exam has %zu question%s, one from each of %zu topic%s.\n", count, plural(count),
                      topics, plural(topics));
    } else if (count < topics) {
        console_print("This practice exam has %zu question%s, one from each of %zu of the %zu topics.\n", count,
                      plural(count), count, topics);
    } else {
        console_print("This practice exam has %zu questions from all %zu topic%s.\n", count, topics, plural(topics));
    }
    console_print("The pass mark is %d%%: %d right answer%s of %zu.\n", exam.pass_percent, needed,
                  plural(static_cast<std::size_t>(needed)), count);
    console_print("The draw's seed is %u: --seed %u draws the same exam again.\n\n", exam.seed, exam.seed);
    console_print(
        "NOTE: Each answer is saved in the index as you give it, as in a drill, but\n"
        "      you will see how you did only at the end of the exam.\n\n"
        "NOTE: To leave a question for later, just press the ENTER key: it comes\n"
        "      back after the last question. X ends the exam early; the questions\n"
        "      not answered then count as wrong.\n\n");
    pause_for_key("Press any key to begin");
}

bool show_exam_question(const Exam& exam, std::size_t number) {
    const IndexRecord& record = exam.records[exam.questions[number].record];
    clear_screen();
    const std::string id = record_id(record);
    int columns = console_pool_text(id.data(), id.size());
    columns += console_print("     Question %zu of %zu", number + 1, exam.questions.size());
    return show_question_body(columns, record, exam.pool_stream.get());
}

void run_exam(Exam& exam) {
    std::vector<std::size_t> round;
    for (std::size_t i = 0; i < exam.questions.size(); ++i) round.push_back(i);
    std::vector<std::size_t> later;
    while (!round.empty()) {
        later.clear();
        for (const std::size_t number : round) {
            if (!show_exam_question(exam, number)) {
                // It cannot be answered, and stays not answered.
                if (key_goes_on("Press any key for the next question, X to end the exam: ")) continue;
                exam.ended_early = true;
                return;
            }
            drain_keyboard();
            console_print("Answer? (X to end the exam): ");
            const int key = read_exam_key(read_key);
            if (key == kLater) {
                later.push_back(number);
                continue;
            }
            if (key == 'X') {
                exam.ended_early = true;
                return;
            }
            save_answer(exam, exam.questions[number], key);
        }
        round.swap(later);
    }
}
