// A pool written for these tests, laid out as large pools are: twelve topics of two
// questions, each question's choices on lines of their own, some with a choice that
// speaks of the others ("All of these choices are correct", "None of these"), which
// keeps its place when the choices are shuffled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/support/drill_fixture.h"

struct PoolQuestion {
    std::string id;
    char letter;                         // the pool's answer letter
    std::string question;                // the question's line
    std::array<std::string, 4> choices;  // the choices' words, A to D
};

// The pool's questions, in pool order.
const std::vector<PoolQuestion>& exam_pool();

// The pool's questions as a fixture: "ID L", the question, "A. ..." to "D. ...".
std::vector<FixtureQuestion> exam_pool_fixture();

// The question of `id`, or null.
const PoolQuestion* pool_question(const std::string& id);

// The words of a choice that stays in its place: one that speaks of the others.
bool speaks_of_the_others(const std::string& words);
