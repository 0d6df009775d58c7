// "Would I pass today?": each question's chance to be answered right, and from those the
// chance to pass a practice exam drawn as poolexam draws it.
//
// A question's chance from its record's counters is a share of right answers in which
// each answer counts kFading (4/5) times as much as the one after it, over the answers
// given and one imagined answer before the first, worth a quarter of a right one (a
// guess among four choices). With n answers, weight w(k) = 0.8^k for the k-th latest:
//
//     chance = (sum of w(k) over the right answers + 0.25 x 0.8^n) / (sum of w(k) + 0.8^n)
//
// so a question never answered has 1/4, one right answer gives 2/3, one wrong answer
// 1/9, five right in a row (the drill's default mastery) 0.93, ten 0.98. The counters
// tell the order of the answers only in part: the last correct_in_row answers were
// right and the one before them wrong; the right answers before that wrong one are
// taken as spread evenly over the older answers. Counters no drill writes (negative
// ones, more right answers than answers) are first brought into range.
//
// Limits: the counters hold no time, so forgetting is not seen (a question mastered a
// year ago counts as mastered today); the questions are taken as independent of each
// other; an answer remembered by its letter counts as much as one known; a question of
// fewer than four choices starts at a quarter all the same.
//
// The chance to pass is exact over the draw, with no simulation: for an exam of one
// question from each of some topics chosen at random (by default every topic once), a
// topic answers right with the mean chance of its questions; for more questions than
// topics, each topic's share is drawn from its own questions without replacement, and
// a last round that gives one more question to only some of the topics is followed
// through every number of extra questions given. Only where that round would take too
// long (past some tens of milliseconds: exams of thousands of questions, or of more
// questions than topics over hundreds of topics) is it approximated: each extra
// question is then taken with its topic's mean chance, apart from the topic's other
// questions in the exam. That keeps the mean score; the chance to pass moves by up to
// about 5/n percentage points for topics of n questions whose chances differ widely.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "index/record.h"
#include "progress/exam_shape.h"

inline constexpr double kFading = 0.8;        // an answer's weight against the next one's
inline constexpr double kGuessChance = 0.25;  // the chance of a question never answered

// The chance that the question of this record is answered right now, from its counters.
double answer_chance(const IndexRecord& record);

// answer_chance of every record, in index order: the per-question chances that the
// functions below take when no better source (a memory model) is at hand.
std::vector<double> answer_chances(std::span<const IndexRecord> records);

// The chances of the gradable questions of one topic, in any order.
using TopicChances = std::vector<double>;

// The chances at `positions` in `chances`: a topic's questions by their places in the
// index give its TopicChances. Every position is below chances.size().
TopicChances chances_at(std::span<const double> chances, std::span<const std::size_t> positions);

// The TopicChances of each of the draw's topics, from chances of every record in index
// order (answer_chances, question_chances).
std::vector<TopicChances> chances_by_topic(const std::vector<ExamTopic>& topics, std::span<const double> chances);

// The mean of a topic's chances: the chance of the one question the draw takes from it.
// 0 for a topic without questions.
double topic_chance(std::span<const double> chances);

// The number of right answers of an exam of `count` questions drawn from `topics` as
// poolexam's draw_exam draws it: `count` topics at random with one question each when
// count is at most the number of topics, else every topic once and the rest in rounds
// as evenly as the topics' questions allow. Empty topics take no part (the draw's topics
// never are). Nothing when count is 0 or more than all the topics' questions together.
std::optional<std::vector<double>> exam_score_chances(std::span<const TopicChances> topics, std::size_t count);

// The chance to pass that exam at `pass_percent` (poolexam takes 1 to 100; its default
// is kDefaultPassPercent, and its default exam is one question of each topic: count =
// topics.size()), by the pass rule answers_to_pass.
// Nothing when no such exam can be drawn.
std::optional<double> pass_chance(std::span<const TopicChances> topics, std::size_t count, int pass_percent);

// pass_chance of the exam of `count` questions drawn from `topics` (exam_topics, whose
// topics are never empty), each question answered right with its chance in `chances`
// (one per record, in index order: answer_chances, question_chances). Nothing when no
// such exam can be drawn.
std::optional<double> exam_pass_chance(const std::vector<ExamTopic>& topics, std::span<const double> chances,
                                       std::size_t count, int pass_percent);

// A chance as a whole per cent, the nearest one (halves up), 0 to 100: what a history of
// exams keeps beside each exam.
int whole_percent(double chance);

// A chance as the learner reads it: "<1%" below 1 per cent, ">99%" above 99, otherwise
// the nearest whole per cent (halves up), "1%" to "99%". So the text never says 0% or
// 100%, which no estimate can promise.
std::string percent_text(double chance);

// "Chance to pass: 83%".
std::string pass_chance_text(double chance);
