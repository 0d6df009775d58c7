// The same five questions in the three layouts poolconv reads, and the pool all three give
// at the default width. Written for these tests.
#pragma once

#include <string>

namespace three_layouts {

// With a byte order mark, LF line ends, every way a question can end, and no line end at
// the very end.
inline const std::string kText =
    "\xEF\xBB\xBF"
    "UNIT01 (B) [Rule 1.2]\n"
    "Which unit measures electrical power, the rate at which a circuit turns energy into heat, "
    "light or motion?\n"
    "A. The volt\n"
    "B. The watt\n"
    "C. The ohm (\xCE\xA9)\n"
    "D. The farad\n"
    "\n"
    "UNIT02 (c)\n"
    "A lamp draws 0.5 A from a 12 V supply.\n"
    "What is its resistance, in ohms?\n"
    "A. 6 \xCE\xA9\n"
    "B. 12.5 \xCE\xA9\n"
    "C. 24 \xCE\xA9\n"
    "~~\n"
    "UNIT03 (Y) [Figure 3]\n"
    "Draw the circuit of two lamps in series with one switch, and mark \"+\" and \"-\" at the "
    "battery.\n"
    "\n"
    "\n"
    "\n"
    "UNIT04 (A)\n"
    "True or false: a fuse protects the wiring of a circuit against overload.\n"
    "A. True\n"
    "B. False\n"
    "\n"
    "UNIT05 (D)\n"
    "Where does the licensing office publish the current rules? (Its long address is\n"
    "https://licensing.example.org/wiring-safety/operators-handbook/current-edition/chapter-7.html\n"
    "today.)\n"
    "A. In the Stra\xC3\x9F" "e-und-Netz gazette\n"
    "B. On the back of every licence card, in small print that runs to several lines\n"
    "   and needs wrapping to fit\n"
    "C. Nowhere\n"
    "D. On its website";

// CR LF records, columns in another order and case, a column that is ignored, a line end
// inside a field, doubled quotes, the answer as a letter or as an index, a self-graded
// flag, and references with and without brackets.
inline const std::string kCsv =
    "ID,Question,Notes,a,B,c,d,Answer,Correct,SelfGraded,Refs\r\n"
    "UNIT01,\"Which unit measures electrical power, the rate at which a circuit turns energy "
    "into heat, light or motion?\",easy,The volt,The watt,The ohm (\xCE\xA9),The farad,b,,,"
    "[Rule 1.2]\r\n"
    "UNIT02,\"A lamp draws 0.5 A from a 12 V supply.\r\nWhat is its resistance, in ohms?\",,"
    "6 \xCE\xA9,12.5 \xCE\xA9,24 \xCE\xA9,,C,,no,\r\n"
    "UNIT03,\"Draw the circuit of two lamps in series with one switch, and mark \"\"+\"\" and "
    "\"\"-\"\" at the battery.\",,,,,,,,yes,Figure 3\r\n"
    "UNIT04,True or false: a fuse protects the wiring of a circuit against overload.,,True,False,"
    ",,,0,,\r\n"
    "UNIT05,\"Where does the licensing office publish the current rules? (Its long address is "
    "https://licensing.example.org/wiring-safety/operators-handbook/current-edition/chapter-7.html "
    "today.)\",,In the Stra\xC3\x9F" "e-und-Netz gazette,\"On the back of every licence card, in "
    "small print that runs to several lines and needs wrapping to fit\",Nowhere,On its website,"
    "D,3,,\r\n";

// Members in another order and case, members that are ignored, escapes, null, and the
// answer as an index, a letter, or both.
inline const std::string kJson = R"json([
  {"id": "UNIT01", "question": "Which unit measures electrical power, the rate at which a circuit turns energy into heat, light or motion?",
   "answers": ["The volt", "The watt", "The ohm (\u03a9)", "The farad"], "correct": 1, "refs": "Rule 1.2"},
  {"Question": "A lamp draws 0.5 A from a 12 V supply.\nWhat is its resistance, in ohms?",
   "ID": "UNIT02", "answers": ["6 Ω", "12.5 Ω", "24 Ω"], "answer": "C", "topic": "Ohm's law"},
  {"id": "UNIT03", "question": "Draw the circuit of two lamps in series with one switch, and mark \"+\" and \"-\" at the battery.",
   "selfgraded": true, "reference": "[Figure 3]", "answers": []},
  {"id": "UNIT04", "question": "True or false: a fuse protects the wiring of a circuit against overload.",
   "answers": ["True", "False"], "correct_letter": "a", "refs": null},
  {"id": "UNIT05", "question": "Where does the licensing office publish the current rules? (Its long address is https://licensing.example.org/wiring-safety/operators-handbook/current-edition/chapter-7.html today.)",
   "answers": ["In the Straße-und-Netz gazette", "On the back of every licence card, in small print that runs to several lines and needs wrapping to fit", "Nowhere", "On its website"],
   "correct": 3, "answer": "D"}
]
)json";

// What all three give with the default width of 79 columns.
inline const std::string kPool =
    "UNIT01 B\n"
    "Which unit measures electrical power, the rate at which a circuit turns energy\n"
    "into heat, light or motion?\n"
    "[Rule 1.2]\n"
    "A. The volt\n"
    "B. The watt\n"
    "C. The ohm (\xCE\xA9)\n"
    "D. The farad\n"
    "\n\n"
    "UNIT02 C\n"
    "A lamp draws 0.5 A from a 12 V supply.\n"
    "What is its resistance, in ohms?\n"
    "A. 6 \xCE\xA9\n"
    "B. 12.5 \xCE\xA9\n"
    "C. 24 \xCE\xA9\n"
    "\n\n"
    "UNIT03 Y\n"
    "Draw the circuit of two lamps in series with one switch, and mark \"+\" and \"-\"\n"
    "at the battery.\n"
    "[Figure 3]\n"
    "\n\n"
    "UNIT04 A\n"
    "True or false: a fuse protects the wiring of a circuit against overload.\n"
    "A. True\n"
    "B. False\n"
    "\n\n"
    "UNIT05 D\n"
    "Where does the licensing office publish the current rules? (Its long address is\n"
    "https://licensing.example.org/wiring-safety/operators-handbook/current-edition/chapter-7.html\n"
    "today.)\n"
    "A. In the Stra\xC3\x9F" "e-und-Netz gazette\n"
    "B. On the back of every licence card, in small print that runs to several lines\n"
    "   and needs wrapping to fit\n"
    "C. Nowhere\n"
    "D. On its website\n";

}  // namespace three_layouts
